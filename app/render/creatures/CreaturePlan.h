#pragma once
// The proportions and features of a body plan, worked out from a creature's
// content look (build, size, colours) and species. Pure.
#include "render/creatures/CreatureModel.h"

namespace app {

enum class Pattern { None, Stripes, Spots, Network, Blobs };
enum class Horns { None, Bovine, Curled, Straight, Antlers, Ossicones, Nose };
enum class Ears { Pointed, Round, Side, Flaps, Long, Tiny };
enum class Tail { None, Thin, Tuft, Bushy, Short, Thick };
enum class Mane { None, Lion, Strip, Short };

struct CreaturePlan {
  float height = 1;
  // Torso.
  float legLength = 0.5f, bodyLength = 1, bodyHeight = 0.4f, bodyWidth = 0.4f;
  float bodyPitch = 0;  // degrees, negative raises the front
  float chestScale = 1.0f;
  int bodyRings = 5, bodySegments = 8;
  float hump = 0;
  bool wool = false, scutes = false, sprawl = false, hops = false;
  // Legs.
  float legRadius = 0.05f;
  int legSegments = 5;
  bool hooves = true;
  // Neck and head.
  float neckLength = 0.3f, neckPitch = 30, neckThickness = 0.35f, neckTaper = 0.75f, neckBaseY = 0.2f;
  int neckSegments = 6;
  float headLength = 0.35f, headHeight = 0.22f, headWidth = 0.2f, headPitch = 0;
  float muzzle = 0.45f, muzzleWidth = 0.7f;
  bool teeth = false, beard = false, trunk = false;
  float trunkLength = 0;
  Ears ears = Ears::Side;
  float earSize = 1.0f;
  Horns horns = Horns::None;
  float hornScale = 1.0f;
  Mane mane = Mane::None;
  // Tail.
  Tail tail = Tail::Thin;
  float tailLength = 0.4f, tailRadius = 0.03f, tailDroop = 40, tailBaseY = 0.25f;
  // A coin bag: a tied sack with coins spilling out.
  bool sack = false;
  // Wings (the lion's wings object).
  bool wings = false;
  float wingSpan = 3.0f, wingChord = 0.8f;
  // Colours.
  Rgba8 coat, belly, patternColor, hoof, paw, muzzleColor, nose, jawColor, earColor, horn, maneColor, tuftColor,
      beardColor, scuteColor;
  bool lightBelly = false;
  Pattern pattern = Pattern::None;
  float patternScale = 3.0f;
};

CreaturePlan PlanFor(const CreatureShape& shape);

// Coat tints for the roster's skins ("LionMat2", "WingsMat_Gold", ...): the
// colour the material name asks for, or false to keep the look's own.
bool MaterialTint(const std::string& material, Rgba8& primary, Rgba8& secondary);

}  // namespace app
