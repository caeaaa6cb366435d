#pragma once
// A creature's low-poly body built in code: a rig of rigid bones and a mesh
// whose vertices ride on them. Pure: no GL.
#include <array>
#include <string>

#include "math/Vec.h"
#include "render/mesh/MeshBuilder.h"

namespace app {

enum CreatureBone {
  kRoot, kBody, kChest, kNeck, kHead, kJaw, kTail1, kTail2,
  kLegFLU, kLegFLL, kLegFRU, kLegFRL, kLegBLU, kLegBLL, kLegBRU, kLegBRL,
  kEarL, kEarR, kTrunk1, kTrunk2, kTrunk3, kWingL, kWingR, kWingTipL, kWingTipR,
  kBoneCount
};

// A roster lion's own look on top of its coat colours: the mane, the body's
// size, the eyes and the markings that set one lion apart from another.
enum LionMarking : unsigned {
  kMarkScar = 1u << 0,      // a pale scar across the left eye
  kMarkBrow = 1u << 1,      // a dark brow patch
  kMarkBlaze = 1u << 2,     // a light stripe down the nose
  kMarkStripes = 1u << 3,   // faint stripes on the back and flanks
  kMarkRosettes = 1u << 4,  // a cub's spots
  kMarkSocks = 1u << 5,     // light lower legs and paws
  kMarkSaddle = 1u << 6,    // a dark back
};
struct LionLook {
  bool set = false;  // false: the plan's defaults
  Rgba8 mane = Rgb(120, 70, 30), maneTips = Rgb(60, 34, 18), eyes = Rgb(215, 160, 45);
  float maneSize = 1.0f;   // 0 = no mane
  float bodyScale = 1.0f;
  unsigned markings = 0;
};

// What the content says of a creature, plus the species it is (for the
// details one body plan covers several ways: an elephant and a hippo are
// both "pachyderm").
struct CreatureShape {
  std::string build;    // "feline", "bovine", "equine", "pachyderm", "wings", ...
  std::string species;  // "Elephant", "Lion", "FamilyCub", ... (may be empty)
  rt::Vec3 size{1, 1, 1};  // length, height, width
  Rgba8 primary = Rgb(200, 160, 100), secondary = Rgb(120, 90, 60), accent = Rgb(40, 30, 20);
  std::string material;
  LionLook lion;
  std::string Key() const;
};

struct CreatureRig {
  std::array<int, kBoneCount> parent{};
  std::array<rt::Vec3, kBoneCount> offset{};  // pivot relative to the parent's pivot, rest pose
  std::array<rt::Vec3, kBoneCount> restEuler{};  // rest rotation in the parent's frame, degrees
  std::array<bool, kBoneCount> used{};
  float legLength = 0.5f;   // hip to ground
  float stride = 1.0f;      // ground covered by one gait cycle at a walk
  float bodyLength = 1.0f;
  float height = 1.0f;
  bool quadruped = true;
  bool wingsOnly = false;   // a wings rig (the lion's wings object)
  bool sprawling = false;   // legs out to the side (crocodile)
  bool hops = false;        // moves in hops (rabbit)
  bool lion = false;        // the hero lion's body: its own gaits and strides
  // Lion legs (FL, FR, BL, BR): where each paw meets the ground, in its lower
  // leg's space; the gaits place the paws by it.
  std::array<rt::Vec3, 4> pawContact{};
  float bodyY = 0.5f;       // rest height of the body pivot above the ground
  float bodyHalfWidth = 0.2f;
};

// Coat patterns are drawn per pixel from the bone-local position, so
// stripes and spots stay crisp on a low-poly body. Vertices that carry the
// pattern mark it in their colour's alpha (kPatternAlong, kPatternAround).
enum class CoatPattern { None = 0, Stripes = 1, Spots = 2, Network = 3, Blobs = 4 };
constexpr uint8_t kPatternAlong = 200;   // body: bands across the length
constexpr uint8_t kPatternAround = 150;  // limbs, neck, tail: bands around
struct CoatInfo {
  CoatPattern pattern = CoatPattern::None;
  Rgba8 color{};
  float scale = 1;
};

struct CreatureModel {
  CreatureRig rig;
  MeshData mesh;  // vertices in their bone's local space
  CoatInfo coat;
};

// Builds the body for a shape; unknown builds get a generic quadruped.
CreatureModel BuildCreature(const CreatureShape& shape);
// Whether a shape is built by the lion builder (the player's lion, the
// family, the menu lion and wild lions).
bool IsLionBody(const CreatureShape& shape);
void BuildLion(CreatureModel& m, const CreatureShape& shape);

}  // namespace app
