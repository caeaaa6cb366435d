#pragma once
// Poses a creature rig from its animator's clips: each clip name maps to a
// procedural motion (walk and run cycles, jumps, attack swings, fire, roar,
// eating, death, flight and wing beats), blended by the clips' weights.
// Pure: no GL.
#include <array>
#include <string_view>

#include "render/Mat4.h"
#include "render/creatures/CreatureModel.h"

namespace app {

enum class ClipKind {
  Idle, Walk, Run, Jump, Leap, Attack, ClawFront, ClawLeft, ClawRight, Fire, Roar, Eat, Drink, Death,
  TakeOff, Fly, Fall, Land, Sit, Dig, Look,
  WingsFolded, WingsSpread, WingsFlap, WingsFold,
};

// The motion a clip name asks for ("claw_right", "wings_flap", "run", ...);
// unknown names idle.
ClipKind ClassifyClip(std::string_view clipName);
// Whether the motion repeats (loops use the phase modulo 1).
bool IsCycle(ClipKind kind);

struct ClipSample {
  ClipKind kind = ClipKind::Idle;
  float phase = 0;   // 0..1 through the clip
  float weight = 1;
};

struct PoseInput {
  std::array<ClipSample, 4> clips{};
  int count = 0;
  float gaitPhase = 0;  // walk and run cycles follow the ground covered, 0..1
  float time = 0;       // seconds, for idle life (breathing, looking around)
  float turn = 0;       // degrees per second of heading change, leans the body
  float speed = 0;      // metres per second over the ground (the lion picks its gait by it)
  void Add(ClipKind k, float phase, float weight) {
    if (count < static_cast<int>(clips.size())) clips[count++] = {k, phase, weight};
  }
};

struct CreaturePose {
  std::array<rt::Vec3, kBoneCount> euler{};  // degrees, in each bone's rest frame
  std::array<float, kBoneCount> scale;        // uniform, of a bone and what hangs on it
  rt::Vec3 bodyOffset{};                      // moves the body above the root
  CreaturePose() { Clear(); }
  void Clear() {
    euler.fill({});
    scale.fill(1.0f);
    bodyOffset = {};
  }
};

void ComputePose(const CreatureRig& rig, const PoseInput& in, CreaturePose& out);
// Ground one gait cycle covers at a speed: a lion's stride lengthens from a
// walk through a trot to a gallop; other bodies keep their walking stride.
float GaitStride(const CreatureRig& rig, float speed);
// Bone matrices in model space; vertices of bone i are multiplied by out[i].
void BoneMatrices(const CreatureRig& rig, const CreaturePose& pose, std::array<Mat4, kBoneCount>& out);

}  // namespace app
