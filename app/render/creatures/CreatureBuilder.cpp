/*
 * Turns a CreatureShape into a body that can be posed: a rig of bones with parents, offsets and
 * rest angles, and one mesh whose parts are laid out in the space of the bone they hang on.
 * BuildCreature sends lion shapes to BuildLion; for the others it gets a plan of measures and
 * colours and passes it to the sack, wings or quadruped builder. Those builders work through a
 * Sculptor, whose current bone, colour and paint stay set until changed, so a part must be
 * selected before its shapes are added. Sizes are mostly fractions of the plan's measures, so a
 * body keeps its proportions at different scales.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "math/MathUtil.h"
#include "math/Quat.h"
#include "render/creatures/CreatureModel.h"
#include "render/creatures/CreaturePlan.h"

namespace app {

using rt::Quat;
using rt::Vec3;

// Shapes with equal keys count as the same body. Sizes go in with three decimals, so widths of
// 1.0001 and 1.0004 both read 1.000 and share a key. Colours go in as hex bytes without their
// alpha. A new field that changes the built body has to be added here too.
std::string CreatureShape::Key() const {
  char buf[256];
  std::snprintf(buf, sizeof buf, "%s|%s|%.3f,%.3f,%.3f|%02x%02x%02x|%02x%02x%02x|%02x%02x%02x|%s", build.c_str(),
                species.c_str(), size.x, size.y, size.z, primary.r, primary.g, primary.b, secondary.r, secondary.g,
                secondary.b, accent.r, accent.g, accent.b, material.c_str());
  std::string key = buf;
  // The lion's own looks are added only when set, so two lions that differ just in mane, eyes,
  // scale or markings get different keys, while other creatures' keys stay free of them.
  if (lion.set) {
    // The buffer can be reused because key already holds its own copy of the first part.
    std::snprintf(buf, sizeof buf, "|L%02x%02x%02x%02x%02x%02x%02x%02x%02x|%.3f|%.3f|%x", lion.mane.r, lion.mane.g,
                  lion.mane.b, lion.maneTips.r, lion.maneTips.g, lion.maneTips.b, lion.eyes.r, lion.eyes.g, lion.eyes.b,
                  lion.maneSize, lion.bodyScale, lion.markings);
    key += buf;
  }
  return key;
}

namespace {

// Holds references to the model and the plan, so both must outlive it. The model's rig and mesh
// are filled as the calls are made.
class Sculptor {
 public:
  Sculptor(CreatureModel& m, const CreaturePlan& plan) : m_(m), b_(m.mesh), plan_(plan) {}

  // The offset is in the parent's space and the rest rotation in degrees. This only writes the
  // rig: shapes added afterwards still go to the bone last chosen with On or Coat, so each new
  // bone needs one of those calls too.
  void Bone(CreatureBone bone, CreatureBone parent, Vec3 offset, Vec3 restEuler = {}) {
    m_.rig.parent[bone] = parent;
    m_.rig.offset[bone] = offset;
    m_.rig.restEuler[bone] = restEuler;
    m_.rig.used[bone] = true;
  }
  // Clears the paint as well, or the painter left by an earlier Coat would go on marking hooves,
  // horns or eyes with the coat pattern. The result is the one shared builder: a reference kept
  // from an earlier call draws with whatever was selected last.
  MeshBuilder& On(CreatureBone bone, Rgba8 color) {
    b_.SetBone(bone);
    b_.SetColor(color);
    b_.ClearPaint();
    return b_;
  }
  MeshBuilder& b() { return b_; }
  // Coat for the parts painted next: a light belly below `bellyBelow`, and
  // the pattern mark where the coat pattern shows.
  MeshBuilder& Coat(CreatureBone bone, Rgba8 base, float bellyBelow = -1e9f) {
    // On has to come first, since it clears the painter that is set below.
    On(bone, base);
    const CreaturePlan& p = plan_;
    // The trunk of the body runs its pattern along its length; necks, legs and tails run it
    // around.
    const bool along = bone == kBody || bone == kChest;
    // The plan is captured by value, so the painter keeps its own copy and does not depend on the
    // reference above.
    b_.SetPaint([p, along, bellyBelow](Vec3 c, Rgba8 col) {
      // Belly colour returns before the mark is set, so the pattern leaves the belly out. With the
      // default limit of -1e9 no part of a creature lies low enough to get it.
      if (c.y < bellyBelow) return p.belly;
      // Alpha serves here as a tag for the pattern's direction, not as opacity.
      if (p.pattern != Pattern::None) col.a = along ? kPatternAlong : kPatternAround;
      return col;
    });
    return b_;
  }

 private:
  CreatureModel& m_;
  MeshBuilder b_;
  const CreaturePlan& plan_;
};

// Two bones and a foot, built downward from the hip or shoulder at `at`. A length of 1 splits into
// 0.5 and 0.5 in front, 0.52 and 0.48 behind. `side` is -1 on the left and 1 on the right, which
// makes splayed legs mirror each other.
void BuildLeg(Sculptor& s, const CreaturePlan& p, CreatureBone upper, CreatureBone lower, CreatureBone parent,
              Vec3 at, float length, bool front, float side) {
  float upperLen = length * (front ? 0.5f : 0.52f);
  float lowerLen = length - upperLen;
  float r = p.legRadius;
  Vec3 rest{};
  if (p.sprawl) rest = {0, 0, side * 55.0f};
  s.Bone(upper, parent, at, rest);
  // The knee turns back past the hip's angle, so the lower leg ends 15 degrees from vertical. A
  // front leg of length 1 then drops 0.5 * cos 55 + 0.5 * cos 15, about 0.77, the figure
  // BuildQuadruped divides by.
  s.Bone(lower, upper, {0, -upperLen, 0}, p.sprawl ? Vec3{0, 0, -side * 70.0f} : Vec3{});
  float thigh = r * (front ? 1.45f : 1.8f);
  s.Coat(upper, p.coat, -1e9f);
  // The thigh starts a little above the joint so that its end is buried in the body.
  s.b().Tube({0, r * 0.6f, front ? 0.0f : -r * 0.3f}, {0, -upperLen, 0}, thigh, r, p.legSegments);
  if (!front) s.b().Ellipsoid({0, -upperLen * 0.25f, -r * 0.2f}, {thigh * 0.9f, upperLen * 0.55f, thigh * 1.1f},
                              Quat::Identity(), 3, 6);
  s.Coat(lower, p.coat);
  // The shin stops this far above the ground and the foot fills the rest. The minimum keeps a foot
  // on very thin legs: a radius of 0.01 would give 0.009 and gets 0.02.
  float footH = std::max(r * 0.9f, 0.02f);
  s.b().Tube({0, 0, 0}, {0, -(lowerLen - footH), 0}, r, r * 0.8f, p.legSegments);
  // Feet: hooves are dark and narrow, paws wide and coat coloured.
  if (p.hooves) {
    s.On(lower, p.hoof);
    s.b().Tube({0, -(lowerLen - footH), 0}, {0, -lowerLen, 0.02f}, r * 0.85f, r * 1.0f, p.legSegments);
  } else {
    s.On(lower, p.paw);
    // The paw sits forward of the leg, reaching 2 r ahead and 1 r behind, and dips a tenth of
    // footH below the leg's end.
    s.b().Ellipsoid({0, -lowerLen + footH * 0.5f, r * 0.5f}, {r * 1.15f, footH * 0.6f, r * 1.5f}, Quat::Identity(), 3, 6);
  }
}

// Horns are placed in head space as fractions of its length, height and width, so kHead must
// already be set up. Pairs are mirrored through sd, and a tube with an end radius of 0 closes in a
// point. Only the bovine shape uses hornScale.
void BuildHorns(Sculptor& s, const CreaturePlan& p, float hl, float hh, float hw) {
  MeshBuilder& b = s.On(kHead, p.horn);
  switch (p.horns) {
    case Horns::Bovine: {
      float big = p.hornScale;
      for (float sd : {-1.0f, 1.0f}) {
        Vec3 base{sd * hw * 0.35f, hh * 0.45f, hl * 0.05f};
        Vec3 mid = base + Vec3{sd * hw * 0.55f * big, hh * 0.05f, -hl * 0.05f};
        Vec3 tip = mid + Vec3{sd * hw * 0.25f * big, hh * 0.45f * big, hl * 0.1f};
        b.Tube(base, mid, hw * 0.16f * big, hw * 0.11f * big, 5);
        b.Tube(mid, tip, hw * 0.11f * big, 0.0f, 5);
      }
      // Large horns get a plate across the brow; its half width of 0.45 hw covers both bases,
      // which sit 0.35 hw from the middle.
      if (big > 1.2f) b.Ellipsoid({0, hh * 0.5f, hl * 0.05f}, {hw * 0.45f, hh * 0.12f, hl * 0.15f}, Quat::Identity(), 3, 6);
      break;
    }
    case Horns::Curled:
      for (float sd : {-1.0f, 1.0f}) {
        Vec3 a{sd * hw * 0.2f, hh * 0.5f, hl * 0.15f};
        Vec3 m1 = a + Vec3{sd * hw * 0.1f, hh * 0.45f, -hl * 0.2f};
        Vec3 m2 = m1 + Vec3{sd * hw * 0.15f, hh * 0.05f, -hl * 0.35f};
        Vec3 t = m2 + Vec3{sd * hw * 0.05f, -hh * 0.3f, -hl * 0.1f};
        b.Tube(a, m1, hw * 0.12f, hw * 0.1f, 5);
        b.Tube(m1, m2, hw * 0.1f, hw * 0.07f, 5);
        b.Tube(m2, t, hw * 0.07f, 0.0f, 5);
      }
      break;
    case Horns::Straight:
      for (float sd : {-1.0f, 1.0f}) {
        Vec3 a{sd * hw * 0.2f, hh * 0.45f, hl * 0.15f};
        Vec3 m1 = a + Vec3{sd * hw * 0.08f, hh * 0.9f, -hl * 0.35f};
        Vec3 t = m1 + Vec3{sd * hw * 0.02f, hh * 0.6f, hl * 0.02f};
        b.Tube(a, m1, hw * 0.09f, hw * 0.06f, 4);
        b.Tube(m1, t, hw * 0.06f, 0.0f, 4);
      }
      break;
    case Horns::Antlers:
      for (float sd : {-1.0f, 1.0f}) {
        Vec3 a{sd * hw * 0.25f, hh * 0.5f, hl * 0.1f};
        Vec3 m1 = a + Vec3{sd * hw * 0.5f, hh * 1.1f, -hl * 0.25f};
        Vec3 t = m1 + Vec3{sd * hw * 0.35f, hh * 1.0f, hl * 0.15f};
        b.Tube(a, m1, hw * 0.09f, hw * 0.07f, 4);
        b.Tube(m1, t, hw * 0.07f, 0.0f, 4);
        for (int k = 0; k < 3; ++k) {
          float f = 0.3f + 0.3f * static_cast<float>(k);
          // The first two tines leave the lower beam at 0.4 and 0.9 of its length, the third the
          // upper beam at its middle. They rise 0.4, 0.55 and 0.7 hh, so the higher ones are
          // longer.
          Vec3 base = (k < 2) ? a + (m1 - a) * (0.4f + 0.5f * static_cast<float>(k)) : m1 + (t - m1) * 0.5f;
          Vec3 tine = base + Vec3{sd * hw * 0.05f, hh * 0.5f * f + hh * 0.25f, hl * 0.35f};
          b.Tube(base, tine, hw * 0.05f, 0.0f, 4);
        }
      }
      break;
    case Horns::Ossicones:
      for (float sd : {-1.0f, 1.0f}) {
        Vec3 a{sd * hw * 0.22f, hh * 0.4f, hl * 0.05f};
        b.Tube(a, a + Vec3{sd * hw * 0.05f, hh * 0.6f, -hl * 0.05f}, hw * 0.08f, hw * 0.07f, 4);
        b.Ellipsoid(a + Vec3{sd * hw * 0.05f, hh * 0.62f, -hl * 0.05f}, {hw * 0.1f, hw * 0.1f, hw * 0.1f},
                    Quat::Identity(), 2, 5);
      }
      break;
    // These two stand on the head's centre line, one behind the other, so there is no mirrored
    // loop.
    case Horns::Nose: {
      Vec3 front{0, hh * 0.05f, hl * 0.85f};
      b.Tube(front, front + Vec3{0, hh * 0.9f, hl * 0.1f}, hw * 0.2f, 0.0f, 5);
      Vec3 second{0, hh * 0.25f, hl * 0.55f};
      b.Tube(second, second + Vec3{0, hh * 0.45f, 0}, hw * 0.14f, 0.0f, 5);
      break;
    }
    case Horns::None:
      break;
  }
}

// Builds everything that moves with the head, with the face toward +Z. The jaw, ears and trunk get
// child bones of kHead, so they follow its nods and can still turn by themselves.
void BuildHead(Sculptor& s, const CreaturePlan& p, CreatureBone parent, Vec3 at, Vec3 rest) {
  const float hl = p.headLength, hh = p.headHeight, hw = p.headWidth;
  s.Bone(kHead, parent, at, rest);
  // Skull and muzzle.
  s.Coat(kHead, p.coat);
  s.b().Ellipsoid({0, hh * 0.1f, hl * 0.15f}, {hw * 0.5f, hh * 0.5f, hl * 0.36f}, Quat::Identity(), 5, 8);
  s.On(kHead, p.muzzleColor);
  // The muzzle runs from 0.3 hl forward by this length, and the nose sits at its end. With hl 0.4
  // and a muzzle of 0.5 it spans 0.12 to 0.32. The jaw and trunk are placed from the same length.
  float muzzleLen = hl * p.muzzle;
  s.b().Box({0, -hh * 0.08f, hl * 0.3f + muzzleLen * 0.5f}, {hw * p.muzzleWidth * 0.5f, hh * 0.28f, muzzleLen * 0.5f},
            Quat::Identity());
  s.On(kHead, p.nose);
  s.b().Box({0, hh * 0.1f, hl * 0.3f + muzzleLen}, {hw * p.muzzleWidth * 0.35f, hh * 0.1f, hl * 0.04f});
  // Eyes.
  s.On(kHead, Rgb(20, 16, 12));
  for (float sd : {-1.0f, 1.0f})
    s.b().Box({sd * hw * 0.43f, hh * 0.24f, hl * 0.32f}, {hw * 0.08f, hh * 0.08f, hl * 0.06f});
  s.On(kHead, Rgb(250, 245, 230));
  for (float sd : {-1.0f, 1.0f})
    s.b().Box({sd * hw * 0.47f, hh * 0.27f, hl * 0.34f}, {hw * 0.03f, hh * 0.03f, hl * 0.02f});
  // Jaw: a separate bone so roars, bites and fire open the mouth.
  s.Bone(kJaw, kHead, {0, -hh * 0.3f, hl * 0.25f});
  s.On(kJaw, p.jawColor);
  // Positions are measured from the jaw's hinge under the skull. The box begins slightly behind
  // it, so the mouth opens around the hinge without a gap at the back.
  s.b().Box({0, -hh * 0.06f, muzzleLen * 0.55f}, {hw * p.muzzleWidth * 0.42f, hh * 0.1f, muzzleLen * 0.55f + hl * 0.05f});
  // Teeth, like the beard below, hang on the jaw bone and swing down with it.
  if (p.teeth) {
    s.On(kJaw, Rgb(245, 240, 225));
    for (float sd : {-1.0f, 1.0f})
      s.b().Tube({sd * hw * 0.2f, 0.0f, muzzleLen * 0.9f}, {sd * hw * 0.2f, hh * 0.14f, muzzleLen * 0.95f}, hw * 0.04f,
                 0.0f, 4);
  }
  if (p.beard) {
    s.On(kJaw, p.beardColor);
    s.b().Tube({0, -hh * 0.1f, muzzleLen * 0.4f}, {0, -hh * 0.55f, muzzleLen * 0.3f}, hw * 0.12f, 0.0f, 4);
  }
  // Ears.
  s.Bone(kEarL, kHead, {-hw * 0.33f, hh * 0.42f, -hl * 0.02f});
  s.Bone(kEarR, kHead, {hw * 0.33f, hh * 0.42f, -hl * 0.02f});
  for (CreatureBone ear : {kEarL, kEarR}) {
    float sd = ear == kEarL ? -1.0f : 1.0f;
    MeshBuilder& b = s.On(ear, p.earColor);
    // Each shape is measured from the ear's own root, so turning the bone pivots the ear where it
    // meets the skull. earSize sets the height of pointed ears and the width of side ears; the
    // other shapes ignore it.
    switch (p.ears) {
      case Ears::Flaps:  // elephant
        b.Ellipsoid({sd * hw * 0.3f, -hh * 0.45f, -hl * 0.25f}, {hw * 0.07f, hh * 1.0f, hl * 0.8f},
                    Quat::Euler(0, sd * 18.0f, 0), 4, 8);
        break;
      case Ears::Long:  // rabbit
        b.Ellipsoid({sd * hw * 0.05f, hh * 0.9f, -hl * 0.05f}, {hw * 0.14f, hh * 0.95f, hl * 0.09f},
                    Quat::Euler(-10, 0, sd * 8.0f), 3, 6);
        break;
      case Ears::Round:
        b.Ellipsoid({sd * hw * 0.05f, hh * 0.08f, 0}, {hw * 0.17f, hh * 0.18f, hl * 0.06f}, Quat::Identity(), 3, 6);
        break;
      case Ears::Pointed:
        b.Tube({0, 0, 0}, {sd * hw * 0.1f, hh * p.earSize, -hl * 0.03f}, hw * 0.16f, 0.0f, 4);
        break;
      case Ears::Side:  // ungulates: out to the side
        b.Ellipsoid({sd * hw * 0.25f, hh * 0.05f, -hl * 0.05f}, {hw * 0.25f * p.earSize, hh * 0.09f, hl * 0.08f},
                    Quat::Euler(0, 0, sd * 20.0f), 3, 6);
        break;
      case Ears::Tiny:
        b.Ellipsoid({0, hh * 0.04f, 0}, {hw * 0.08f, hh * 0.08f, hl * 0.04f}, Quat::Identity(), 2, 5);
        break;
    }
  }
  BuildHorns(s, p, hl, hh, hw);
  // Lion's mane: a ruff around the head, on the head so it follows every nod.
  if (p.mane == Mane::Lion) {
    s.On(kHead, p.maneColor);
    s.b().Ellipsoid({0, hh * 0.05f, -hl * 0.12f}, {hw * 1.2f, hh * 1.25f, hl * 0.55f}, Quat::Identity(), 5, 10);
    // The second, lower ellipsoid reaches back over the throat and the front of the neck.
    s.b().Ellipsoid({0, -hh * 0.5f, -hl * 0.55f}, {hw * 1.0f, hh * 1.2f, hl * 0.65f}, Quat::Identity(), 5, 9);
  }
  // Trunk and tusks.
  if (p.trunk) {
    // Three equal segments, each child joint at the end of the one before. Their rest angles add
    // up to 50, 75 and 85 degrees, so the trunk curves down until it hangs almost straight. The
    // radii match at the joints.
    float tl = p.trunkLength / 3.0f;
    Vec3 base{0, -hh * 0.05f, hl * 0.3f + muzzleLen * 0.8f};
    s.Bone(kTrunk1, kHead, base, {50, 0, 0});
    s.Bone(kTrunk2, kTrunk1, {0, 0, tl}, {25, 0, 0});
    s.Bone(kTrunk3, kTrunk2, {0, 0, tl}, {10, 0, 0});
    float r = hw * 0.22f;
    s.On(kTrunk1, p.coat).Tube({0, 0, -tl * 0.2f}, {0, 0, tl}, r, r * 0.8f, 6);
    s.On(kTrunk2, p.coat).Tube({0, 0, 0}, {0, 0, tl}, r * 0.8f, r * 0.6f, 6);
    s.On(kTrunk3, p.coat).Tube({0, 0, 0}, {0, 0, tl}, r * 0.6f, r * 0.45f, 6);
    // The head has to be selected again, since the last bone was the trunk's tip; otherwise the
    // tusks would swing with it.
    s.On(kHead, p.horn);
    for (float sd : {-1.0f, 1.0f}) {
      Vec3 a{sd * hw * 0.28f, -hh * 0.3f, hl * 0.35f};
      Vec3 m = a + Vec3{sd * hw * 0.05f, -hh * 0.35f, hl * 0.3f};
      Vec3 t = m + Vec3{sd * hw * 0.02f, hh * 0.05f, hl * 0.3f};
      s.b().Tube(a, m, hw * 0.09f, hw * 0.07f, 5);
      s.b().Tube(m, t, hw * 0.07f, 0.0f, 5);
    }
  }
}

void BuildTail(Sculptor& s, const CreaturePlan& p, Vec3 at) {
  const float tl = p.tailLength;
  // Leaves before any bone is made, so a body without a tail has no tail bones marked as used.
  if (tl <= 0) return;
  s.Bone(kTail1, kBody, at, {-p.tailDroop, 0, 0});
  // The tail runs along -Z in two halves. The second adds 0.4 of the droop to the first: a droop
  // of 30 hangs at 30 and then 42 degrees. Both bones exist for each tail kind, even where only
  // the first carries a shape.
  s.Bone(kTail2, kTail1, {0, 0, -tl * 0.5f}, {-p.tailDroop * 0.4f, 0, 0});
  float r = p.tailRadius;
  switch (p.tail) {
    case Tail::Thick:  // crocodile: the tail carries on from the body
      s.Coat(kTail1, p.coat, -r * 0.45f);
      // Starts a little inside the body to hide the seam; the second half takes over at the same
      // radius and runs to a point.
      s.b().Tube({0, 0, r * 0.3f}, {0, 0, -tl * 0.5f}, r, r * 0.6f, 7);
      s.Coat(kTail2, p.coat, -r * 0.3f);
      s.b().Tube({0, 0, 0}, {0, 0, -tl * 0.5f}, r * 0.6f, 0.0f, 7);
      s.On(kTail1, p.scuteColor);
      // The four plates sit at 0 to 0.3 of the tail's length, within the first half, because they
      // hang on the first bone.
      for (int i = 0; i < 4; ++i)
        s.b().Box({0, r * 0.9f, -tl * 0.1f * static_cast<float>(i)}, {r * 0.25f, r * 0.15f, tl * 0.03f});
      return;
    case Tail::Bushy:
      s.Coat(kTail1, p.coat);
      s.b().Tube({0, 0, 0}, {0, 0, -tl * 0.5f}, r, r * 1.8f, 5);
      s.b().Ellipsoid({0, 0, -tl * 0.35f}, {r * 1.8f, r * 1.8f, tl * 0.25f}, Quat::Identity(), 3, 6);
      s.Coat(kTail2, p.coat);
      s.b().Ellipsoid({0, 0, -tl * 0.2f}, {r * 1.9f, r * 1.9f, tl * 0.28f}, Quat::Identity(), 3, 6);
      s.On(kTail2, p.tuftColor).Ellipsoid({0, 0, -tl * 0.45f}, {r * 1.2f, r * 1.2f, tl * 0.1f}, Quat::Identity(), 3, 6);
      return;
    case Tail::Short:
      s.Coat(kTail1, p.tuftColor);
      s.b().Ellipsoid({0, 0, -tl * 0.3f}, {r * 1.4f, r * 1.4f, tl * 0.4f}, Quat::Identity(), 3, 5);
      return;
    case Tail::Tuft:
    case Tail::Thin:
      s.Coat(kTail1, p.coat).Tube({0, 0, 0}, {0, 0, -tl * 0.5f}, r, r * 0.8f, 4);
      s.Coat(kTail2, p.coat).Tube({0, 0, 0}, {0, 0, -tl * 0.5f}, r * 0.8f, r * 0.6f, 4);
      // Both kinds share the tubes above; only this one gets the tip.
      if (p.tail == Tail::Tuft)
        s.On(kTail2, p.tuftColor).Ellipsoid({0, 0, -tl * 0.5f}, {r * 2.0f, r * 2.0f, tl * 0.12f}, Quat::Identity(), 3, 5);
      return;
    case Tail::None:
      return;
  }
}

// Writes the rig's measures first, then builds from the trunk outward, so each bone hangs on one
// already placed. Body and chest carry the legs, the chest the neck and the neck the head.
void BuildQuadruped(CreatureModel& m, const CreaturePlan& p) {
  Sculptor s(m, p);
  CreatureRig& rig = m.rig;
  const float bl = p.bodyLength, bh = p.bodyHeight, bw = p.bodyWidth;
  rig.legLength = p.legLength;
  rig.bodyLength = bl;
  rig.height = p.height;
  rig.sprawling = p.sprawl;
  rig.hops = p.hops;
  rig.bodyHalfWidth = bw * 0.5f;
  // Puts the underside of the trunk at leg length above the ground.
  rig.bodyY = p.legLength + bh * 0.5f;
  // The floor keeps small animals from taking tiny steps. Legs of 1 and a body of 1.6 give 2.0;
  // legs of 0.05 and a body of 0.2 would give 0.13 and get 0.3.
  rig.stride = std::max(0.3f, p.legLength * 1.6f + bl * 0.25f);
  // The root is its own parent, which marks the top of the chain; code that walks up the parents
  // must stop here.
  s.Bone(kRoot, kRoot, {});
  s.Bone(kBody, kRoot, {0, rig.bodyY, 0}, {p.bodyPitch, 0, 0});
  // With no offset the chest shares the body's origin, so parts on either bone use the same
  // coordinates and meet without a seam at rest.
  s.Bone(kChest, kBody, {0, 0, 0});

  const float belly = -bh * 0.3f;
  // Hindquarters on the body, forequarters on the chest so the spine flexes at a gallop.
  s.Coat(kBody, p.coat, p.lightBelly ? belly : -1e9f);
  s.b().Ellipsoid({0, 0, -bl * 0.2f}, {bw * 0.48f, bh * 0.48f, bl * 0.34f}, Quat::Identity(), p.bodyRings,
                  p.bodySegments);
  s.Coat(kChest, p.coat, p.lightBelly ? belly : -1e9f);
  s.b().Ellipsoid({0, bh * 0.03f, bl * 0.18f}, {bw * 0.5f * p.chestScale, bh * 0.52f * p.chestScale, bl * 0.34f},
                  Quat::Identity(), p.bodyRings, p.bodySegments);
  if (p.hump > 0) {
    s.On(kBody, p.coat);
    s.b().Ellipsoid({0, bh * 0.5f, 0}, {bw * 0.32f, bh * 0.45f * p.hump, bl * 0.2f}, Quat::Identity(), 4, 7);
  }
  if (p.wool) {
    s.On(kBody, p.coat);
    // Nine overlapping tufts spread from -0.4 to 0.4 of the body length. The sines only scatter
    // them by index, so the same plan gives the same fleece each time.
    for (int i = 0; i < 9; ++i) {
      float a = static_cast<float>(i) * 0.7f;
      Vec3 c{std::sin(a * 2.3f) * bw * 0.3f, std::cos(a * 1.7f) * bh * 0.25f + bh * 0.05f,
             (static_cast<float>(i) / 8.0f - 0.5f) * bl * 0.8f};
      s.b().Ellipsoid(c, {bw * 0.3f, bh * 0.3f, bl * 0.18f}, Quat::Identity(), 3, 6);
    }
  }
  if (p.scutes) {
    s.On(kBody, p.scuteColor);
    // Two rows of seven plates, from 0.4 bl in front to -0.38 bl behind.
    for (int i = 0; i < 7; ++i)
      for (float sd : {-1.0f, 1.0f})
        s.b().Box({sd * bw * 0.15f, bh * 0.47f, bl * (0.4f - 0.13f * static_cast<float>(i))},
                  {bw * 0.06f, bh * 0.08f, bl * 0.04f});
  }

  // Legs: shoulders on the chest, hips on the body.
  const float legX = p.sprawl ? bw * 0.45f : bw * 0.3f;
  const float shoulderY = -bh * 0.18f, hipY = -bh * 0.12f;
  // A leg is as long as its joint stands above the ground, not legLength itself. With legs of 0.6
  // and a body 0.5 high, bodyY is 0.85, so the front gets 0.76 and the back 0.79.
  float frontLen = rig.bodyY + shoulderY, backLen = rig.bodyY + hipY;
  if (p.sprawl) {
    // Splayed legs (55 degrees out at the hip, 70 back in at the knee) drop
    // 0.77 of their length.
    frontLen /= 0.77f;
    backLen /= 0.77f;
  }
  // A pitched body raises or lowers the shoulders; keep the feet on the ground.
  frontLen -= std::sin(-p.bodyPitch * rt::kDeg2Rad) * bl * 0.33f;
  backLen += std::sin(-p.bodyPitch * rt::kDeg2Rad) * bl * 0.36f;
  BuildLeg(s, p, kLegFLU, kLegFLL, kChest, {-legX, shoulderY, bl * 0.33f}, frontLen, true, -1);
  BuildLeg(s, p, kLegFRU, kLegFRL, kChest, {legX, shoulderY, bl * 0.33f}, frontLen, true, 1);
  BuildLeg(s, p, kLegBLU, kLegBLL, kBody, {-legX, hipY, -bl * 0.36f}, backLen, false, -1);
  BuildLeg(s, p, kLegBRU, kLegBRL, kBody, {legX, hipY, -bl * 0.36f}, backLen, false, 1);

  // Neck and head. The neck is built along +Z and pitched up by its rest rotation.
  Vec3 neckBase{0, bh * p.neckBaseY, bl * 0.4f};
  // Taking the body's pitch out makes neckPitch an angle from level. With a neck pitch of 40 and a
  // body pitch of -10, the rest angle is -30, and the two add up to -40, which is 40 degrees up.
  s.Bone(kNeck, kChest, neckBase, {-p.neckPitch - p.bodyPitch, 0, 0});
  float nr = std::min(bw, bh) * p.neckThickness;
  s.Coat(kNeck, p.coat);
  // A creature with almost no neck gets no tube, but the bone above is still needed: the head
  // hangs on it.
  if (p.neckLength > 0.01f) {
    s.b().Tube({0, 0, -nr * 0.5f}, {0, 0, p.neckLength}, nr, nr * p.neckTaper, p.neckSegments);
    // Only manes that run along the neck are built here; the lion's ruff belongs to the head.
    if (p.mane == Mane::Strip || p.mane == Mane::Short) {
      s.On(kNeck, p.maneColor);
      float mh = p.mane == Mane::Strip ? nr * 0.45f : nr * 0.25f;
      s.b().Box({0, nr * 0.85f, p.neckLength * 0.45f}, {nr * 0.18f, mh, p.neckLength * 0.5f});
    }
  }
  // Adding neckPitch back cancels the neck's tilt, so headPitch alone sets how the face is held.
  BuildHead(s, p, kNeck, {0, 0, p.neckLength}, {p.neckPitch + p.headPitch, 0, 0});
  BuildTail(s, p, {0, bh * p.tailBaseY, -bl * 0.5f});
}

// Builds a pair of wings without a body, directly on the root. Each side has an inner and an outer
// bone, so the wing can fold in the middle, and the sign of sd mirrors the left side.
void BuildWings(CreatureModel& m, const CreaturePlan& p) {
  Sculptor s(m, p);
  CreatureRig& rig = m.rig;
  rig.quadruped = false;
  rig.wingsOnly = true;
  const float span = p.wingSpan * 0.5f;
  const float chord = p.wingChord;
  s.Bone(kRoot, kRoot, {});
  for (float sd : {-1.0f, 1.0f}) {
    CreatureBone wing = sd < 0 ? kWingL : kWingR;
    CreatureBone tip = sd < 0 ? kWingTipL : kWingTipR;
    s.Bone(wing, kRoot, {sd * 0.08f, 0, 0});
    // The tip's joint is the end point of the inner arm's tube below; change both together or the
    // wing comes apart at the fold.
    s.Bone(tip, wing, {sd * span * 0.5f, 0, -chord * 0.1f});
    MeshBuilder& b = s.On(wing, p.coat);
    b.Tube({0, 0, 0}, {sd * span * 0.5f, 0, -chord * 0.1f}, chord * 0.09f, chord * 0.07f, 5);
    b.Panel({0, 0, chord * 0.05f}, {sd * span * 0.5f, 0, -chord * 0.05f}, {sd * span * 0.5f, 0, -chord * 0.85f},
            {0, 0, -chord * 0.6f});
    // Feathers: overlapping blades, darker toward the tips.
    for (int i = 0; i < 6; ++i) {
      float t = static_cast<float>(i) / 5.0f;
      float x0 = sd * span * (0.02f + 0.45f * t);
      Rgba8 c = Mix(p.coat, p.maneColor, t * 0.6f);
      MeshBuilder& f = s.On(wing, c);
      // Feathers lie 0.005 below the wing's panel, so the two surfaces do not share a plane and
      // flicker.
      f.Panel({x0, -0.005f, -chord * 0.5f}, {x0 + sd * span * 0.12f, -0.005f, -chord * 0.5f},
              {x0 + sd * span * 0.1f, -0.005f, -chord * (1.05f + 0.1f * t)}, {x0 - sd * span * 0.02f, -0.005f, -chord * 1.0f});
    }
    MeshBuilder& tb = s.On(tip, p.coat);
    tb.Tube({0, 0, 0}, {sd * span * 0.45f, 0, -chord * 0.25f}, chord * 0.07f, chord * 0.03f, 5);
    tb.Panel({0, 0, chord * 0.02f}, {sd * span * 0.45f, 0, -chord * 0.2f}, {sd * span * 0.3f, 0, -chord * 0.6f},
             {0, 0, -chord * 0.75f});
    for (int i = 0; i < 6; ++i) {
      float t = static_cast<float>(i) / 5.0f;
      float x0 = sd * span * 0.42f * t;
      // The inner feathers mix from 0 to 0.6 and these carry on from 0.6 to 1, so the shading runs
      // on across the fold.
      Rgba8 c = Mix(p.coat, p.maneColor, 0.6f + 0.4f * t);
      // The blades shorten outward: their rear edge goes from 1.1 chord at the fold to 0.6 at the
      // end.
      s.On(tip, c).Panel({x0, -0.005f, -chord * (0.4f - 0.2f * t)}, {x0 + sd * span * 0.1f, -0.005f, -chord * (0.35f - 0.2f * t)},
                         {x0 + sd * span * (0.12f + 0.05f * t), -0.005f, -chord * (1.1f - 0.5f * t)},
                         {x0 - sd * span * 0.01f, -0.005f, -chord * (1.0f - 0.4f * t)});
    }
  }
}

// The sack stands on the origin, with bodyY at 0, rather than hanging at leg height. Its round
// bottom goes 0.02 h below the ground, so it looks settled.
void BuildSack(CreatureModel& m, const CreaturePlan& p) {
  Sculptor s(m, p);
  m.rig.quadruped = false;
  const float w = p.bodyWidth, h = p.height;
  s.Bone(kRoot, kRoot, {});
  s.Bone(kBody, kRoot, {0, 0, 0});
  m.rig.bodyY = 0;
  s.On(kBody, p.coat).Ellipsoid({0, h * 0.38f, 0}, {w * 0.5f, h * 0.4f, w * 0.5f}, Quat::Identity(), 5, 8);
  s.On(kBody, Shade(p.coat, 0.8f)).Tube({0, h * 0.7f, 0}, {0, h * 0.85f, 0}, w * 0.18f, w * 0.26f, 6);
  s.On(kBody, p.maneColor).Tube({0, h * 0.68f, 0}, {0, h * 0.74f, 0}, w * 0.2f, w * 0.2f, 6);
  // Coins at the foot of the bag.
  for (int i = 0; i < 5; ++i) {
    // Steps of 1.3 radians end at 5.2, short of a full turn, so the ring does not close on itself.
    // At 0.6 w the coins lie just outside the bag's 0.5 w, at two alternating heights.
    float a = static_cast<float>(i) * 1.3f;
    Vec3 c{std::cos(a) * w * 0.6f, 0.03f + 0.04f * static_cast<float>(i % 2), std::sin(a) * w * 0.6f};
    s.On(kBody, p.maneColor).Tube(c, c + Vec3{0, 0.03f, 0}, w * 0.13f, w * 0.13f, 8);
  }
}

}  // namespace

// The kinds are tested in order and the first match wins: lion, then sack, then wings, with the
// quadruped for the rest.
CreatureModel BuildCreature(const CreatureShape& shape) {
  CreatureModel m;
  // Gives each bone a valid parent, including those the chosen builder does not set.
  m.rig.parent.fill(kRoot);
  // Lions leave before the plan is made, so the coat fields set below are not filled in for them
  // here.
  if (IsLionBody(shape)) {
    BuildLion(m, shape);
    return m;
  }
  CreaturePlan plan = PlanFor(shape);
  // The cast goes by number, so Pattern and CoatPattern must list their values in the same order.
  m.coat.pattern = static_cast<CoatPattern>(static_cast<int>(plan.pattern));
  m.coat.color = plan.patternColor;
  m.coat.scale = plan.patternScale;
  if (plan.sack)
    BuildSack(m, plan);
  else if (plan.wings)
    BuildWings(m, plan);
  else
    BuildQuadruped(m, plan);
  return m;
}

}  // namespace app
