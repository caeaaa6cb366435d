#include "render/creatures/CreaturePose.h"

#include <algorithm>
#include <cmath>

#include "math/MathUtil.h"
#include "math/Quat.h"

namespace app {

using rt::Vec3;

namespace {

constexpr float kTau = 6.2831853f;

bool Contains(std::string_view s, std::string_view w) { return s.find(w) != std::string_view::npos; }

float Smooth(float a, float b, float t) { return rt::SmoothStep(0, 1, rt::InverseLerp(a, b, t)); }
// 0 -> 1 -> 0 over [a, b] with a plateau between the inner points.
float Bump(float a, float b, float c, float d, float t) { return Smooth(a, b, t) * (1 - Smooth(c, d, t)); }

struct Legs {
  CreatureBone upper, lower;
  bool front;
  float side;
};
constexpr Legs kLegs[4] = {{kLegFLU, kLegFLL, true, -1}, {kLegFRU, kLegFRL, true, 1},
                           {kLegBLU, kLegBLL, false, -1}, {kLegBRU, kLegBRL, false, 1}};

void Stride(const CreatureRig& rig, CreaturePose& p, float phase, float amp, float bend, const float offsets[4]) {
  for (int i = 0; i < 4; ++i) {
    float th = kTau * (phase + offsets[i]);
    float s = std::sin(th), c = std::cos(th);
    // Negative pitch swings a leg forward; the knee folds while it travels forward.
    p.euler[kLegs[i].upper].x += -amp * s;
    p.euler[kLegs[i].lower].x += bend * std::max(0.0f, c) * (kLegs[i].front ? 1.0f : 0.8f);
    if (rig.sprawling) p.euler[kLegs[i].upper].y += amp * 0.5f * s * kLegs[i].side;
  }
}

void Idle(const CreatureRig& rig, const PoseInput& in, CreaturePose& p) {
  float t = in.time;
  p.bodyOffset.y += std::sin(t * 1.7f) * 0.006f * rig.height;
  p.euler[kChest].x += std::sin(t * 1.7f) * 0.8f;
  p.euler[kNeck].y += std::sin(t * 0.37f) * 14.0f + std::sin(t * 0.91f) * 4.0f;
  p.euler[kNeck].x += std::sin(t * 0.53f) * 4.0f;
  p.euler[kHead].x += std::sin(t * 0.71f + 1.0f) * 4.0f;
  p.euler[kTail1].y += std::sin(t * 1.3f) * 14.0f;
  p.euler[kTail2].y += std::sin(t * 1.3f - 0.8f) * 18.0f;
  // An ear flick every few seconds.
  float flick = std::max(0.0f, std::sin(t * 1.1f) * 8.0f - 7.0f);
  p.euler[kEarL].z += flick * 18.0f;
  p.euler[kEarR].z -= std::max(0.0f, std::sin(t * 0.9f + 2.0f) * 8.0f - 7.0f) * 18.0f;
  // Elephants fan their ears and curl their trunks.
  p.euler[kEarL].y += std::sin(t * 0.8f) * 10.0f;
  p.euler[kEarR].y -= std::sin(t * 0.8f) * 10.0f;
  p.euler[kTrunk2].x += std::sin(t * 0.6f) * 8.0f;
  p.euler[kTrunk3].x += std::sin(t * 0.6f - 0.7f) * 12.0f;
}

// The lion's gaits. Each leg is planted for `stance` of the cycle and sweeps
// back through an angle that covers the ground the cycle covers, so the paws
// do not slide; in the swing it folds and comes forward. Offsets are the
// moments each foot lands, in kLegs order (FL, FR, BL, BR).
struct Gait {
  float offsets[4];
  float stance;
  float strideK;  // stride in leg lengths
  float lift;     // paw height in the swing, in leg lengths
  float crouch;   // the body lowers this much (leg lengths) so the legs reach
};
constexpr Gait kLionWalk{{0.25f, 0.75f, 0.0f, 0.5f}, 0.62f, 1.37f, 0.12f, 0.05f};    // lateral sequence
constexpr Gait kLionTrot{{0.0f, 0.5f, 0.5f, 0.0f}, 0.45f, 2.1f, 0.16f, 0.08f};       // diagonal pairs
constexpr Gait kLionGallop{{0.57f, 0.45f, 0.0f, 0.12f}, 0.25f, 4.8f, 0.22f, 0.13f};  // rotary

float SpeedInLegs(const CreatureRig& rig, float speed) { return speed / std::max(rig.legLength, 0.05f); }
// Trot share of the walk clip, by speed.
float TrotShare(const CreatureRig& rig, float speed) { return Smooth(2.6f, 4.2f, SpeedInLegs(rig, speed)); }

// Two-bone reach in a leg's plane: the upper and lower leg angles (pose
// degrees about X) that put the paw `delta` (z ahead, y up) from where it
// stands at rest, keeping the knee or elbow bent the way it is at rest.
// A positive pose angle about X turns +Z toward -Y.
void ReachPaw(const CreatureRig& rig, int leg, float dz, float dy, float& upper, float& lower) {
  const Legs& l = kLegs[leg];
  const Vec3 e = rig.offset[l.lower];                               // knee or elbow, in the upper leg
  const Vec3 pc = rig.pawContact[static_cast<size_t>(leg)];          // paw, in the lower leg
  auto ang = [](float y, float z) { return std::atan2(y, z) * rt::kRad2Deg; };
  const float l1 = std::hypot(e.y, e.z), l2 = std::hypot(pc.y, pc.z);
  const float psiE = ang(e.y, e.z), psiP = ang(pc.y, pc.z);
  const Vec3 want{0, e.y + pc.y + dy, e.z + pc.z + dz};
  const float d = rt::Clamp(std::hypot(want.y, want.z), std::fabs(l1 - l2) * 1.01f + 1e-4f, (l1 + l2) * 0.999f);
  const float c = rt::Clamp((d * d - l1 * l1 - l2 * l2) / (2 * l1 * l2), -1.0f, 1.0f);
  const float bentAtRest = psiP - psiE;
  const float delta = (bentAtRest >= 0 ? 1.0f : -1.0f) * std::acos(c) * rt::kRad2Deg;  // bent the rest way
  lower = psiP - psiE - delta;
  // The reached point after the lower leg turns, then the upper leg aims it.
  const float psiV = ang(e.y + l2 * std::sin((psiP - lower) * rt::kDeg2Rad), e.z + l2 * std::cos((psiP - lower) * rt::kDeg2Rad));
  upper = psiV - ang(want.y, want.z);
}

void LionLegs(const CreatureRig& rig, const Gait& g, float ph, float weight, float ground, CreaturePose& p) {
  // Half the ground one stance covers, and how high a paw lifts in the swing.
  const float stride = rig.legLength * g.strideK;
  const float half = stride * g.stance * 0.5f;
  const float lift = rig.legLength * g.lift;
  for (int i = 0; i < 4; ++i) {
    float f = ph - g.offsets[i];
    f -= std::floor(f);
    float dz, dy;
    if (f < g.stance) {
      // Planted: the paw stays where it landed while the body passes over it.
      dz = half - stride * f;
      dy = 0;
    } else {
      const float t = (f - g.stance) / (1 - g.stance);
      dz = -half + 2 * half * rt::SmoothStep(0, 1, t);
      dy = lift * std::sin(rt::kPi * t);
    }
    float upper, lower;
    ReachPaw(rig, i, dz, dy - ground, upper, lower);
    const Legs& l = kLegs[i];
    p.euler[l.upper].x += upper * weight;
    p.euler[l.lower].x += lower * weight;
  }
}

void LionWalk(const CreatureRig& rig, const PoseInput& in, CreaturePose& p) {
  const float trot = TrotShare(rig, in.speed);
  const float ph = in.gaitPhase;
  const float s2 = std::sin(ph * 2 * kTau);
  const float bob = s2 * (0.008f + 0.012f * trot) * rig.height;
  const float crouch = rt::Lerp(kLionWalk.crouch, kLionTrot.crouch, trot) * rig.legLength;
  LionLegs(rig, kLionWalk, ph, 1 - trot, bob - crouch, p);
  LionLegs(rig, kLionTrot, ph, trot, bob - crouch, p);
  p.bodyOffset.y += bob - crouch;
  p.euler[kChest].y += std::sin(ph * kTau) * 3.0f;   // shoulders roll with the steps
  p.euler[kBody].y += -std::sin(ph * kTau) * 2.0f;
  p.euler[kChest].z += std::sin(ph * kTau) * 2.0f * (1 - trot);
  // The head stays steady while the shoulders move under it, low and level.
  p.euler[kNeck].x += 6.0f - s2 * 2.0f + trot * 4.0f;
  p.euler[kHead].x += -4.0f + s2 * 1.5f;
  p.euler[kTail1].y += std::sin(ph * kTau) * 10.0f;
  p.euler[kTail2].y += std::sin(ph * kTau - 1.0f) * 16.0f;
  p.euler[kTail1].x += trot * 8.0f;
  p.euler[kBody].z += rt::Clamp(in.turn * 0.03f, -6.0f, 6.0f);
}

void LionGallop(const CreatureRig& rig, const PoseInput& in, CreaturePose& p) {
  const float ph = in.gaitPhase;
  const float bob = (std::max(0.0f, std::sin(kTau * (ph - 0.3f))) * 0.07f - 0.04f) * rig.legLength;
  const float crouch = kLionGallop.crouch * rig.legLength;
  LionLegs(rig, kLionGallop, ph, 1, bob - crouch, p);
  // The spine gathers while the hind feet reach under the chest and stretches
  // while the forefeet reach out; the body is airborne between.
  const float gather = std::sin(kTau * (ph - 0.15f));
  p.euler[kBody].x += gather * 7.0f;
  p.euler[kChest].x += -gather * 9.0f;
  p.bodyOffset.y += bob - crouch;
  p.euler[kNeck].x += 14.0f + std::sin(kTau * ph + 1.2f) * 6.0f;
  p.euler[kHead].x += -8.0f;
  p.euler[kTail1].x += 20.0f + gather * 8.0f;
  p.euler[kTail2].x += -8.0f + std::sin(kTau * ph - 1.0f) * 10.0f;
  p.euler[kEarL].x += -20.0f;
  p.euler[kEarR].x += -20.0f;
  p.euler[kBody].z += rt::Clamp(in.turn * 0.06f, -12.0f, 12.0f);
}

void Walk(const CreatureRig& rig, const PoseInput& in, CreaturePose& p) {
  static const float offsets[4] = {0.25f, 0.75f, 0.0f, 0.5f};
  if (rig.lion) return LionWalk(rig, in, p);
  float ph = in.gaitPhase;
  if (rig.hops) {
    static const float hop[4] = {0.1f, 0.1f, 0.0f, 0.0f};
    Stride(rig, p, ph, 30, 30, hop);
    p.bodyOffset.y += std::max(0.0f, std::sin(kTau * ph)) * rig.height * 0.25f;
    return;
  }
  Stride(rig, p, ph, 24, 38, offsets);
  p.bodyOffset.y += std::cos(ph * 2 * kTau) * 0.012f * rig.height;
  p.euler[kNeck].x += std::sin(ph * 2 * kTau) * 3.0f;
  p.euler[kChest].y += std::sin(ph * kTau) * 2.0f;
  p.euler[kTail1].y += std::sin(ph * kTau) * 12.0f;
  p.euler[kTail2].y += std::sin(ph * kTau - 1.0f) * 14.0f;
  p.euler[kTrunk2].x += std::sin(ph * kTau) * 10.0f;
  p.euler[kTrunk3].x += std::sin(ph * kTau - 0.7f) * 12.0f;
  p.euler[kEarL].y += std::sin(ph * kTau) * 6.0f;
  p.euler[kEarR].y -= std::sin(ph * kTau) * 6.0f;
}

void Run(const CreatureRig& rig, const PoseInput& in, CreaturePose& p) {
  if (rig.lion) return LionGallop(rig, in, p);
  float ph = in.gaitPhase;
  if (rig.hops) {
    static const float hop[4] = {0.15f, 0.15f, 0.0f, 0.0f};
    Stride(rig, p, ph, 45, 40, hop);
    p.bodyOffset.y += std::max(0.0f, std::sin(kTau * ph)) * rig.height * 0.45f;
    p.euler[kBody].x += std::cos(kTau * ph) * 12.0f;
    return;
  }
  // A rotary gallop: the front pair and the back pair each nearly together.
  static const float offsets[4] = {0.0f, 0.1f, 0.5f, 0.6f};
  float amp = rig.sprawling ? 30.0f : 42.0f;
  Stride(rig, p, ph, amp, 60, offsets);
  float s = std::sin(kTau * ph);
  p.bodyOffset.y += (std::fabs(std::sin(kTau * ph)) * 0.06f - 0.02f) * rig.legLength;
  // The spine flexes: hindquarters and forequarters pitch against each other.
  p.euler[kBody].x += s * 5.0f;
  p.euler[kChest].x += -s * 8.0f;
  p.euler[kNeck].x += std::sin(kTau * ph + 1.0f) * 6.0f - 8.0f;
  p.euler[kHead].x += 6.0f;
  p.euler[kTail1].x += 25.0f + s * 8.0f;
  p.euler[kTail2].x += 10.0f + std::sin(kTau * ph - 1.0f) * 10.0f;
  p.euler[kEarL].x += -25.0f;
  p.euler[kEarR].x += -25.0f;
  p.euler[kTrunk1].x += -10.0f;
  p.euler[kTrunk2].x += std::sin(kTau * ph) * 15.0f - 10.0f;
  p.euler[kTrunk3].x += std::sin(kTau * ph - 0.7f) * 15.0f;
  p.euler[kBody].z += rt::Clamp(in.turn * 0.06f, -12.0f, 12.0f);
}

void Leap(const CreatureRig& rig, float t, float reach, CreaturePose& p) {
  float crouch = Bump(0.0f, 0.15f, 0.2f, 0.3f, t);
  float air = Bump(0.18f, 0.35f, 0.6f, 0.8f, t);
  float land = Bump(0.7f, 0.8f, 0.85f, 1.0f, t);
  p.bodyOffset.y += -(crouch + land * 0.8f) * rig.legLength * 0.25f;
  p.euler[kBody].x += -crouch * 8.0f - air * 10.0f * reach + land * 6.0f;
  for (const Legs& l : kLegs) {
    float dir = l.front ? -1.0f : 1.0f;
    p.euler[l.upper].x += dir * air * 55.0f * reach + crouch * (l.front ? 15.0f : -20.0f);
    p.euler[l.lower].x += (crouch + land) * 35.0f + air * (l.front ? 30.0f : -10.0f);
  }
  p.euler[kTail1].x += air * 25.0f;
  p.euler[kNeck].x += air * 8.0f;
  p.euler[kJaw].x += air * reach * 25.0f;
}

void Strike(const CreatureRig& rig, float t, CreaturePose& p) {
  // Wind up, lunge with the head and the front paws, recover.
  float up = Bump(0.0f, 0.3f, 0.35f, 0.5f, t);
  float hit = Bump(0.35f, 0.5f, 0.6f, 0.85f, t);
  p.euler[kBody].x += -up * 12.0f + hit * 6.0f;
  p.bodyOffset.y += up * rig.legLength * 0.08f;
  p.bodyOffset.z += hit * rig.bodyLength * 0.12f;
  p.euler[kNeck].x += -up * 18.0f + hit * 30.0f;
  p.euler[kHead].x += hit * 15.0f;
  p.euler[kJaw].x += (up * 0.5f + hit) * 30.0f;
  p.euler[kLegFLU].x += -up * 35.0f + hit * 10.0f;
  p.euler[kLegFRU].x += -up * 30.0f + hit * 15.0f;
  p.euler[kLegFLL].x += up * 40.0f;
  p.euler[kLegFRL].x += up * 35.0f;
  p.euler[kTrunk1].x += -up * 60.0f + hit * 20.0f;
  p.euler[kTrunk2].x += -up * 30.0f;
  p.euler[kTail1].x += up * 30.0f;
}

void Claw(const CreatureRig& rig, float t, int side, CreaturePose& p) {
  // side 0: both paws from above; -1 / 1: a sideways swipe of the left / right paw.
  float rear = Bump(0.0f, 0.25f, 0.45f, 0.75f, t);
  float swipe = Smooth(0.3f, 0.55f, t) * (1 - Smooth(0.65f, 0.95f, t));
  if (side == 0) {
    p.euler[kBody].x += -rear * 28.0f;
    p.bodyOffset.y += rear * rig.legLength * 0.25f;
    p.bodyOffset.z += -rear * rig.bodyLength * 0.12f;
    for (CreatureBone b : {kLegFLU, kLegFRU}) p.euler[b].x += -rear * 70.0f + swipe * 55.0f;
    for (CreatureBone b : {kLegFLL, kLegFRL}) p.euler[b].x += rear * 50.0f - swipe * 30.0f;
    for (CreatureBone b : {kLegBLU, kLegBRU}) p.euler[b].x += rear * 24.0f;
    p.euler[kNeck].x += rear * 10.0f;
    p.euler[kJaw].x += rear * 25.0f;
    return;
  }
  float s = static_cast<float>(side);
  CreatureBone up = side < 0 ? kLegFLU : kLegFRU, low = side < 0 ? kLegFLL : kLegFRL;
  p.euler[kBody].z += s * rear * 8.0f;
  p.euler[kBody].x += -rear * 10.0f;
  p.euler[kChest].y += s * (rear * 12.0f - swipe * 30.0f);
  p.euler[up].x += -rear * 80.0f;
  p.euler[up].z += s * (rear * 35.0f - swipe * 70.0f);
  p.euler[low].x += rear * 30.0f;
  p.euler[kNeck].y += -s * swipe * 20.0f;
  p.euler[kJaw].x += rear * 20.0f;
}

void Fire(float t, CreaturePose& p) {
  float rise = Bump(0.0f, 0.15f, 0.2f, 0.35f, t);
  float breathe = Bump(0.15f, 0.3f, 0.85f, 1.0f, t);
  p.euler[kNeck].x += -rise * 30.0f + breathe * 5.0f;
  p.euler[kNeck].y += breathe * std::sin(t * 14.0f) * 12.0f;
  p.euler[kHead].x += -rise * 10.0f;
  p.euler[kJaw].x += breathe * 38.0f + rise * 10.0f;
  p.euler[kBody].x += -rise * 6.0f + breathe * 2.0f;
  for (CreatureBone b : {kLegFLU, kLegFRU}) p.euler[b].x += -breathe * 10.0f;
}

void Roar(const CreatureRig& rig, float t, CreaturePose& p) {
  float r = Bump(0.05f, 0.25f, 0.75f, 0.95f, t);
  p.euler[kNeck].x += -r * 28.0f;
  p.euler[kHead].x += -r * 12.0f + std::sin(t * 40.0f) * r * 1.5f;
  p.euler[kJaw].x += r * 42.0f;
  p.euler[kBody].x += -r * 6.0f;
  p.bodyOffset.y += r * rig.legLength * 0.05f;
  p.euler[kTrunk1].x += -r * 70.0f;
  p.euler[kTrunk2].x += -r * 40.0f;
  p.euler[kTrunk3].x += -r * 30.0f;
  p.euler[kEarL].y += -r * 30.0f;
  p.euler[kEarR].y += r * 30.0f;
}

void Graze(const CreatureRig& rig, float t, bool chew, float time, CreaturePose& p) {
  float down = Bump(0.0f, 0.2f, 0.8f, 1.0f, t);
  // Long necks reach the ground by bending; short ones dip the body too.
  p.euler[kNeck].x += down * 55.0f;
  p.euler[kHead].x += down * 25.0f;
  p.euler[kChest].x += down * 6.0f;
  for (CreatureBone b : {kLegFLU, kLegFRU}) p.euler[b].x += -down * 8.0f;
  if (chew) p.euler[kJaw].x += down * (0.5f + 0.5f * std::sin(time * 12.0f)) * 20.0f;
  else p.euler[kJaw].x += down * (0.5f + 0.5f * std::sin(time * 9.0f)) * 6.0f;
  p.euler[kTrunk1].x += down * 20.0f;
  p.bodyOffset.y -= down * rig.legLength * 0.04f;
}

void Death(const CreatureRig& rig, float t, CreaturePose& p) {
  float fall = Smooth(0.1f, 0.75f, t);
  if (rig.sprawling) {
    // Low bodies slump flat: legs splay out, the belly meets the ground.
    p.bodyOffset.y += -fall * rig.legLength * 0.4f;
    for (const Legs& l : kLegs) p.euler[l.upper].z += -l.side * fall * 25.0f;
    p.euler[kNeck].y += fall * 15.0f;
    p.euler[kJaw].x += fall * 15.0f;
    p.euler[kTail1].y += fall * 20.0f;
    return;
  }
  // Stagger, then lie down on the side and stay there.
  float stagger = Bump(0.0f, 0.1f, 0.15f, 0.4f, t);
  p.euler[kBody].z += fall * 88.0f + stagger * 5.0f;
  p.euler[kBody].x += stagger * 6.0f;
  p.bodyOffset.y += -fall * std::max(0.0f, rig.bodyY - rig.bodyHalfWidth * 0.9f);
  p.euler[kNeck].x += fall * 12.0f;
  p.euler[kNeck].y += -fall * 10.0f;
  p.euler[kHead].z += fall * 10.0f;
  p.euler[kJaw].x += fall * 12.0f;
  for (const Legs& l : kLegs) {
    p.euler[l.upper].x += fall * (l.front ? -12.0f : 12.0f);
    p.euler[l.lower].x += fall * 8.0f;
  }
  p.euler[kTail1].x += fall * 20.0f;
  p.euler[kEarL].x += -fall * 30.0f;
  p.euler[kEarR].x += -fall * 30.0f;
  p.euler[kTrunk1].x += fall * 25.0f;
}

void Flight(const CreatureRig& rig, float t, float time, bool falling, CreaturePose& p) {
  (void)t;
  if (falling) {
    for (const Legs& l : kLegs) {
      p.euler[l.upper].x += (l.front ? -35.0f : 20.0f) + std::sin(time * 9.0f + l.side) * 12.0f;
      p.euler[l.lower].x += 15.0f;
    }
    p.euler[kNeck].x += -10.0f;
    p.euler[kTail1].x += 35.0f;
    return;
  }
  // Gliding: legs tucked back, tail streaming, a slow rise and fall with the beats.
  p.bodyOffset.y += std::sin(time * kTau / 0.6f) * 0.04f * rig.height;
  for (const Legs& l : kLegs) {
    p.euler[l.upper].x += l.front ? 55.0f : 65.0f;
    p.euler[l.lower].x += l.front ? 70.0f : -20.0f;
  }
  p.euler[kNeck].x += -8.0f;
  p.euler[kTail1].x += 38.0f;
  p.euler[kTail2].y += std::sin(time * 3.0f) * 12.0f;
}

void Wings(float openness, float beat, CreaturePose& p) {
  // Folded: swept back along the flanks, the feathers hanging down; open:
  // straight out, beating.
  float fold = 1 - openness;
  for (float sd : {-1.0f, 1.0f}) {
    CreatureBone w = sd < 0 ? kWingL : kWingR;
    CreatureBone tip = sd < 0 ? kWingTipL : kWingTipR;
    p.euler[w].x += -fold * 62.0f;
    p.euler[w].y += sd * fold * 84.0f;
    p.euler[w].z += sd * (beat * 48.0f - fold * 8.0f);
    p.euler[tip].y += sd * fold * 12.0f;
    p.euler[tip].z += sd * beat * 28.0f;
    // Folded feathers lie close: the wing packs to under half its spread size.
    p.scale[w] += -fold * 0.55f;
  }
}

void Sample(const CreatureRig& rig, const ClipSample& c, const PoseInput& in, CreaturePose& p) {
  const float t = c.phase;
  switch (c.kind) {
    case ClipKind::Idle:
    case ClipKind::Look:
    case ClipKind::Sit:
      Idle(rig, in, p);
      if (c.kind == ClipKind::Sit) {
        p.euler[kBody].x += -20.0f;
        p.bodyOffset.y -= rig.legLength * 0.3f;
      }
      break;
    case ClipKind::Walk: Walk(rig, in, p); break;
    case ClipKind::Run: Run(rig, in, p); break;
    case ClipKind::Jump: Leap(rig, t, 0.8f, p); break;
    case ClipKind::Leap: Leap(rig, t, 1.2f, p); break;
    case ClipKind::Attack: Strike(rig, t, p); break;
    case ClipKind::ClawFront: Claw(rig, t, 0, p); break;
    case ClipKind::ClawLeft: Claw(rig, t, -1, p); break;
    case ClipKind::ClawRight: Claw(rig, t, 1, p); break;
    case ClipKind::Fire: Fire(t, p); break;
    case ClipKind::Roar: Roar(rig, t, p); break;
    case ClipKind::Eat: Graze(rig, t, true, in.time, p); break;
    case ClipKind::Drink: Graze(rig, t, false, in.time, p); break;
    case ClipKind::Dig:
      Graze(rig, 0.5f, false, in.time, p);
      p.euler[kLegFLU].x += std::sin(in.time * 14.0f) * 30.0f - 20.0f;
      p.euler[kLegFRU].x += std::sin(in.time * 14.0f + 3.0f) * 30.0f - 20.0f;
      break;
    case ClipKind::Death: Death(rig, t, p); break;
    case ClipKind::TakeOff: Leap(rig, t * 0.6f, 0.7f, p); break;
    case ClipKind::Fly: Flight(rig, t, in.time, false, p); break;
    case ClipKind::Fall: Flight(rig, t, in.time, true, p); break;
    case ClipKind::Land: Leap(rig, 0.7f + t * 0.3f, 0.6f, p); break;
    case ClipKind::WingsFolded: Wings(0, 0, p); break;
    case ClipKind::WingsSpread: Wings(Smooth(0, 1, t), 0, p); break;
    case ClipKind::WingsFold: Wings(1 - Smooth(0, 1, t), 0, p); break;
    case ClipKind::WingsFlap: Wings(1, std::sin(t * kTau), p); break;
  }
}

}  // namespace

ClipKind ClassifyClip(std::string_view n) {
  if (Contains(n, "wings")) {
    if (Contains(n, "flap")) return ClipKind::WingsFlap;
    if (Contains(n, "spread") || Contains(n, "open")) return ClipKind::WingsSpread;
    if (Contains(n, "folded")) return ClipKind::WingsFolded;
    if (Contains(n, "fold")) return ClipKind::WingsFold;
    return ClipKind::WingsFolded;
  }
  if (Contains(n, "claw_right") || Contains(n, "right")) return ClipKind::ClawRight;
  if (Contains(n, "claw_left") || Contains(n, "left")) return ClipKind::ClawLeft;
  if (Contains(n, "claw")) return ClipKind::ClawFront;
  if (Contains(n, "attack") || Contains(n, "bite")) return ClipKind::Attack;
  if (Contains(n, "fire") || Contains(n, "breath")) return ClipKind::Fire;
  if (Contains(n, "roar")) return ClipKind::Roar;
  if (Contains(n, "leap") || Contains(n, "hunt")) return ClipKind::Leap;
  if (Contains(n, "takeoff")) return ClipKind::TakeOff;
  if (Contains(n, "jump")) return ClipKind::Jump;
  if (Contains(n, "death") || Contains(n, "die")) return ClipKind::Death;
  if (Contains(n, "drink")) return ClipKind::Drink;
  if (Contains(n, "eat") || Contains(n, "groom")) return ClipKind::Eat;
  if (Contains(n, "fly")) return ClipKind::Fly;
  if (Contains(n, "fall")) return ClipKind::Fall;
  if (Contains(n, "land")) return ClipKind::Land;
  if (Contains(n, "run")) return ClipKind::Run;
  if (Contains(n, "walk") || Contains(n, "turn")) return ClipKind::Walk;
  if (Contains(n, "sit") || Contains(n, "burrow")) return ClipKind::Sit;
  if (Contains(n, "dig")) return ClipKind::Dig;
  if (Contains(n, "look") || Contains(n, "stand")) return ClipKind::Look;
  return ClipKind::Idle;
}

bool IsCycle(ClipKind k) {
  switch (k) {
    case ClipKind::Idle: case ClipKind::Walk: case ClipKind::Run: case ClipKind::Fly: case ClipKind::Fall:
    case ClipKind::WingsFlap: case ClipKind::WingsFolded: case ClipKind::Look: case ClipKind::Sit: case ClipKind::Dig:
      return true;
    default:
      return false;
  }
}

float GaitStride(const CreatureRig& rig, float speed) {
  if (!rig.lion) return rig.stride;
  // Walk to trot to gallop: the strides of the gaits, eased between.
  const float v = SpeedInLegs(rig, speed), leg = rig.legLength;
  const float trot = Smooth(2.6f, 4.2f, v), gallop = Smooth(6.0f, 11.0f, v);
  const float walkTrot = rt::Lerp(kLionWalk.strideK, kLionTrot.strideK, trot);
  return leg * rt::Lerp(walkTrot, kLionGallop.strideK, gallop);
}

void ComputePose(const CreatureRig& rig, const PoseInput& in, CreaturePose& out) {
  out.Clear();
  float total = 0;
  for (int i = 0; i < in.count; ++i) total += std::max(0.0f, in.clips[i].weight);
  if (total <= 0) {
    ClipSample idle;
    Sample(rig, idle, in, out);
    return;
  }
  CreaturePose one;
  for (int i = 0; i < in.count; ++i) {
    float w = std::max(0.0f, in.clips[i].weight) / total;
    if (w <= 0) continue;
    one.Clear();
    Sample(rig, in.clips[i], in, one);
    for (int b = 0; b < kBoneCount; ++b) {
      out.euler[b] += one.euler[b] * w;
      out.scale[b] += (one.scale[b] - 1.0f) * w;
    }
    out.bodyOffset += one.bodyOffset * w;
  }
}

void BoneMatrices(const CreatureRig& rig, const CreaturePose& pose, std::array<Mat4, kBoneCount>& out) {
  out[kRoot] = Mat4::Identity();
  for (int b = 1; b < kBoneCount; ++b) {
    Vec3 offset = rig.offset[b];
    if (b == kBody) offset += pose.bodyOffset;
    rt::Quat r = rt::Quat::Euler(rig.restEuler[b]) * rt::Quat::Euler(pose.euler[b]);
    const float k = pose.scale[b];
    out[b] = out[rig.parent[b]] * Mat4::TRS(offset, r, {k, k, k});
  }
}

}  // namespace app
