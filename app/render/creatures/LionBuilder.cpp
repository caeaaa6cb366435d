// The hero lion: a body lofted from cross-sections (deep chest, tucked
// waist, heavy haunches), heavy forelegs on broad paws, a face with a muzzle,
// whisker pads, a nose pad, amber eyes and round ears, a mane of tufts that
// frames the face, and a tail ending in a dark tuft. The same rig as every
// quadruped, so the animator's poses apply. Designed in metres for a
// 2.3 x 1.2 x 0.9 lion and scaled to the shape's size.
#include <algorithm>
#include <cmath>

#include "math/MathUtil.h"
#include "math/Quat.h"
#include "render/creatures/CreatureModel.h"
#include "render/creatures/CreaturePlan.h"

namespace app {

using rt::Quat;
using rt::Vec3;

namespace {

bool HasWord(const std::string& s, const char* w) {
  std::string a = s, b = w;
  for (char& c : a) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (char& c : b) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return a.find(b) != std::string::npos;
}

constexpr Vec3 kDesign{0.9f, 1.2f, 2.3f};  // width, height, length the numbers below are drawn for

// One cross-section of a lofted part: an ellipse whose upper and lower
// halves have their own depth.
struct Ring {
  float z, cy, hw, top, bot;
};

class LionSculptor {
 public:
  LionSculptor(CreatureModel& m, Vec3 scale) : m_(m), b_(m.mesh), k_(scale) {}

  Vec3 S(Vec3 p) const { return {p.x * k_.x, p.y * k_.y, p.z * k_.z}; }
  float R(float r) const { return r * (k_.x + k_.y + k_.z) / 3.0f; }

  void Bone(CreatureBone bone, CreatureBone parent, Vec3 offset, Vec3 rest = {}) {
    m_.rig.parent[bone] = parent;
    m_.rig.offset[bone] = S(offset);
    m_.rig.restEuler[bone] = rest;
    m_.rig.used[bone] = true;
  }
  MeshBuilder& On(CreatureBone bone, Rgba8 c) {
    b_.SetBone(bone);
    b_.SetColor(c);
    b_.ClearPaint();
    return b_;
  }
  MeshBuilder& b() { return b_; }

  void Ellipsoid(Vec3 c, Vec3 r, const Quat& q = Quat::Identity(), int rings = 4, int segs = 7) {
    b_.Ellipsoid(S(c), S(r), q, rings, segs);
  }
  void Tube(Vec3 a, Vec3 c, float ra, float rb, int segs = 7) { b_.Tube(S(a), S(c), R(ra), R(rb), segs); }
  // A cone tuft from `base` to `tip`.
  void Tuft(Vec3 base, Vec3 tip, float r, int segs = 4) { b_.Tube(S(base), S(tip), R(r), 0.0f, segs); }

  // A closed body through the rings (along +Z), capped at both ends.
  void Loft(const Ring* rings, int n, int segs) {
    auto point = [&](const Ring& r, int j) {
      const float a = 2.0f * rt::kPi * static_cast<float>(j % segs) / static_cast<float>(segs);
      const float s = std::sin(a);
      return S({std::cos(a) * r.hw, r.cy + s * (s > 0 ? r.top : r.bot), r.z});
    };
    auto centre = [&](const Ring& r) { return S({0, r.cy, r.z}); };
    for (int i = 0; i + 1 < n; ++i) {
      const Vec3 inside = (centre(rings[i]) + centre(rings[i + 1])) * 0.5f;
      for (int j = 0; j < segs; ++j) {
        Vec3 a = point(rings[i], j), bb = point(rings[i], j + 1), c = point(rings[i + 1], j + 1),
             d = point(rings[i + 1], j);
        Out(a, bb, c, inside);
        Out(a, c, d, inside);
      }
    }
    const Vec3 back = centre(rings[0]), front = centre(rings[n - 1]);
    const Vec3 mid = (back + front) * 0.5f;
    for (int j = 0; j < segs; ++j) {
      Out(back, point(rings[0], j), point(rings[0], j + 1), mid);
      Out(front, point(rings[n - 1], j), point(rings[n - 1], j + 1), mid);
    }
  }

 private:
  void Out(Vec3 a, Vec3 bb, Vec3 c, Vec3 inside) {
    Vec3 n = rt::Cross(bb - a, c - a);
    if (rt::Dot(n, (a + bb + c) / 3.0f - inside) < 0) std::swap(bb, c);
    b_.Triangle(a, bb, c);
  }
  CreatureModel& m_;
  MeshBuilder b_;
  Vec3 k_;
};

struct Palette {
  Rgba8 coat, belly, back, cream, chin, nose, mouth, tongue, tooth, earBack, paw, mane, maneTips, tuft, eye, pupil,
      eyeRim, mark;
};

enum class Kind { Male, Lioness, Cub };

}  // namespace

bool IsLionBody(const CreatureShape& s) {
  if (s.build == "lion" || s.build == "lioness" || s.build == "cub") return true;
  // Wild lions of the content use the same body.
  return HasWord(s.build, "feline") && (s.species == "Lion" || HasWord(s.species, "Lioness"));
}

void BuildLion(CreatureModel& m, const CreatureShape& shape) {
  const Kind kind = shape.build == "cub" || HasWord(shape.species, "Cub") ? Kind::Cub
                    : shape.build == "lioness" || HasWord(shape.species, "Lioness") || HasWord(shape.species, "Mate")
                        ? Kind::Lioness
                        : Kind::Male;
  LionLook look = shape.lion;
  Rgba8 primary = shape.primary, secondary = shape.secondary;
  MaterialTint(shape.material, primary, secondary);
  if (!look.set) {
    look.mane = secondary;
    look.maneTips = Shade(secondary, 0.55f);
    if (kind == Kind::Cub) look.markings |= kMarkRosettes;
  }
  const float mane = kind == Kind::Male ? std::clamp(look.maneSize, 0.0f, 2.0f) : 0.0f;
  const float scale = std::clamp(look.bodyScale, 0.7f, 1.3f);
  const Vec3 size{std::max(shape.size.z, 0.05f), std::max(shape.size.y, 0.1f), std::max(shape.size.x, 0.1f)};
  const Vec3 k{size.x / kDesign.x * scale, size.y / kDesign.y * scale, size.z / kDesign.z * scale};
  // A cub is all head and paws; a lioness is slimmer in the neck and head.
  const float headK = kind == Kind::Cub ? 1.5f : kind == Kind::Lioness ? 0.98f : 1.08f;
  const float pawK = kind == Kind::Cub ? 1.3f : kind == Kind::Lioness ? 0.92f : 1.0f;

  Palette p;
  p.coat = primary;
  p.cream = Mix(primary, Rgb(246, 236, 214), 0.55f);
  p.chin = Mix(primary, Rgb(252, 248, 238), 0.75f);
  p.belly = Mix(primary, Rgb(246, 236, 214), 0.35f);
  p.back = (look.markings & kMarkSaddle) ? Shade(Mix(primary, look.maneTips, 0.35f), 0.8f) : primary;
  p.nose = Mix(Rgb(120, 62, 52), Shade(primary, 0.35f), 0.4f);
  p.mouth = Rgb(110, 30, 32);
  p.tongue = Rgb(200, 90, 95);
  p.tooth = Rgb(248, 244, 230);
  p.earBack = Shade(Mix(primary, look.maneTips, 0.5f), 0.5f);
  p.paw = (look.markings & kMarkSocks) ? p.chin : Shade(primary, 0.97f);
  p.mane = look.mane;
  p.maneTips = look.maneTips;
  p.tuft = kind == Kind::Male ? Shade(look.maneTips, 0.8f) : Shade(Mix(primary, Rgb(40, 26, 16), 0.6f), 0.9f);
  p.eye = look.eyes;
  p.pupil = Rgb(14, 10, 8);
  p.eyeRim = Shade(Mix(primary, Rgb(30, 20, 14), 0.7f), 0.8f);
  p.mark = Shade(Mix(primary, look.maneTips, 0.5f), 0.7f);

  CreatureRig& rig = m.rig;
  rig.lion = true;
  rig.quadruped = true;
  rig.bodyY = 0.66f * k.y;
  rig.legLength = 0.66f * k.y;
  rig.bodyLength = 1.35f * k.z;
  rig.height = size.y * scale;
  rig.bodyHalfWidth = 0.27f * k.x;
  // Ground one walk cycle covers; the gaits lengthen it with speed.
  rig.stride = 1.7f * k.z;
  m.coat.pattern = CoatPattern::None;
  if (look.markings & kMarkStripes) {
    m.coat.pattern = CoatPattern::Stripes;
    m.coat.color = Shade(Mix(primary, look.maneTips, 0.25f), 0.88f);
    m.coat.scale = 3.4f;
  } else if (look.markings & kMarkRosettes) {
    m.coat.pattern = CoatPattern::Spots;
    m.coat.color = Shade(primary, 0.82f);
    m.coat.scale = 7.0f;
  }
  const bool patterned = m.coat.pattern != CoatPattern::None;
  // Faint stripes mark the back and flanks only; a cub's spots cover it all.
  const bool patternedLimbs = m.coat.pattern == CoatPattern::Spots;

  LionSculptor s(m, k);
  MeshBuilder& b = s.b();
  s.Bone(kRoot, kRoot, {});
  s.Bone(kBody, kRoot, {0, 0.66f, 0});
  s.Bone(kChest, kBody, {});
  const float backY = 0.16f * k.y, bellyY = -0.12f * k.y;
  auto coat = [&](CreatureBone bone, bool along) {
    s.On(bone, p.coat);
    const bool marked = patterned && (along || patternedLimbs);
    b.SetPaint([&p, marked, along, backY, bellyY](Vec3 c, Rgba8 col) {
      if (along && c.y < bellyY) col = p.belly;
      else if (along && c.y > backY) col = p.back;
      if (marked) col.a = along ? kPatternAlong : kPatternAround;
      return col;
    });
  };
  // Torso: hindquarters on the body, ribcage and shoulders on the chest.
  const float slim = kind == Kind::Lioness ? 0.92f : 1.0f;
  const Ring hind[] = {{-0.70f, 0.06f, 0.05f, 0.05f, 0.05f},    {-0.65f, 0.06f, 0.21f, 0.15f, 0.15f},
                       {-0.52f, 0.05f, 0.275f, 0.2f, 0.22f},    {-0.34f, 0.06f, 0.25f, 0.19f, 0.17f},
                       {-0.15f, 0.07f, 0.22f * slim, 0.18f, 0.145f}, {0.06f, 0.06f, 0.25f * slim, 0.19f, 0.2f}};
  const Ring fore[] = {{-0.06f, 0.06f, 0.245f * slim, 0.19f, 0.19f}, {0.14f, 0.05f, 0.28f * slim, 0.21f, 0.3f},
                       {0.34f, 0.06f, 0.29f * slim, 0.23f, 0.33f},   {0.5f, 0.03f, 0.25f * slim, 0.21f, 0.29f},
                       {0.6f, 0.01f, 0.15f, 0.14f, 0.17f},          {0.66f, 0.0f, 0.05f, 0.05f, 0.06f}};
  coat(kBody, true);
  s.Loft(hind, 6, 12);
  coat(kChest, true);
  s.Loft(fore, 6, 12);

  // Legs. Front: shoulder blade and upper arm, then a heavy forearm on a
  // broad paw. Hind: a big haunch to the knee, the shank back to the hock,
  // then down to the paw.
  const float toeR = 0.03f * pawK;
  auto paw = [&](CreatureBone bone, Vec3 c, float w, float len) {
    s.On(bone, p.paw);
    s.Ellipsoid(c, {w * pawK, 0.046f, len * pawK}, Quat::Identity(), 4, 8);
    for (float tx : {-0.6f, -0.2f, 0.2f, 0.6f})
      s.Ellipsoid(c + Vec3{tx * w * pawK, -0.005f, len * pawK * 0.78f}, {toeR * 1.1f, 0.034f, toeR * 1.25f},
                  Quat::Identity(), 3, 5);
  };
  for (float sd : {-1.0f, 1.0f}) {
    const CreatureBone up = sd < 0 ? kLegFLU : kLegFRU, low = sd < 0 ? kLegFLL : kLegFRL;
    s.Bone(up, kChest, {sd * 0.17f, -0.02f, 0.36f});
    s.Bone(low, up, {0, -0.21f, -0.04f});
    coat(up, false);
    s.Ellipsoid({sd * 0.01f, 0.07f, -0.02f}, {0.1f, 0.25f, 0.15f}, Quat::Euler(-8, 0, 0), 4, 8);
    s.Tube({0, 0.02f, 0}, {0, -0.22f, -0.04f}, 0.125f, 0.1f, 8);
    coat(low, false);
    s.Ellipsoid({0, -0.08f, 0.005f}, {0.095f, 0.15f, 0.1f}, Quat::Identity(), 4, 8);
    s.Tube({0, 0.02f, 0}, {0, -0.3f, 0.02f}, 0.095f, 0.07f, 8);
    s.On(low, p.paw);
    s.Tube({0, -0.29f, 0.02f}, {0, -0.365f, 0.05f}, 0.066f, 0.07f, 8);
    paw(low, {0, -0.385f, 0.075f}, 0.085f, 0.105f);
  }
  for (float sd : {-1.0f, 1.0f}) {
    const CreatureBone up = sd < 0 ? kLegBLU : kLegBRU, low = sd < 0 ? kLegBLL : kLegBRL;
    s.Bone(up, kBody, {sd * 0.16f, 0.02f, -0.5f});
    s.Bone(low, up, {0, -0.265f, 0.1f});
    coat(up, false);
    s.Ellipsoid({sd * 0.02f, -0.07f, 0.02f}, {0.13f, 0.25f, 0.19f}, Quat::Euler(12, 0, 0), 4, 8);
    s.Tube({0, -0.05f, 0.0f}, {0, -0.275f, 0.1f}, 0.12f, 0.08f, 8);
    coat(low, false);
    s.Tube({0, 0.02f, 0.01f}, {0, -0.2f, -0.14f}, 0.078f, 0.05f, 7);
    s.On(low, p.paw);
    s.Tube({0, -0.2f, -0.14f}, {0, -0.365f, -0.1f}, 0.05f, 0.058f, 7);
    paw(low, {0, -0.375f, -0.075f}, 0.075f, 0.095f);
  }

  // Neck, thick and short, built along +Z and raised by its rest pitch.
  const float neckPitch = kind == Kind::Cub ? 30.0f : 40.0f;
  s.Bone(kNeck, kChest, {0, 0.12f, 0.5f}, {-neckPitch, 0, 0});
  coat(kNeck, false);
  s.Tube({0, 0, -0.12f}, {0, 0, 0.3f}, 0.19f * slim, 0.14f * slim, 9);
  s.On(kNeck, p.belly);
  s.Ellipsoid({0, -0.1f, 0.08f}, {0.12f * slim, 0.08f, 0.2f}, Quat::Identity(), 3, 7);

  // Head: its pivot is at the back of the skull, the face looks along +Z.
  s.Bone(kHead, kNeck, {0, 0, 0.3f}, {neckPitch + 8.0f, 0, 0});
  const float h = headK;
  auto H = [h](Vec3 v) { return v * h; };
  coat(kHead, false);
  s.Ellipsoid(H({0, 0.02f, 0.14f}), H({0.165f, 0.15f, 0.17f}), Quat::Identity(), 5, 10);  // cranium
  s.Ellipsoid(H({0, 0.07f, 0.21f}), H({0.15f, 0.065f, 0.09f}), Quat::Identity(), 3, 8);   // brow
  s.Ellipsoid(H({0, 0.035f, 0.29f}), H({0.075f, 0.06f, 0.14f}), Quat::Euler(8, 0, 0), 4, 7);  // nose bridge
  for (float sd : {-1.0f, 1.0f})  // cheeks
    s.Ellipsoid(H({sd * 0.11f, -0.04f, 0.2f}), H({0.075f, 0.085f, 0.1f}), Quat::Identity(), 3, 7);
  s.On(kHead, p.cream);
  s.Ellipsoid(H({0, -0.055f, 0.33f}), H({0.11f, 0.08f, 0.11f}), Quat::Identity(), 4, 8);  // muzzle
  for (float sd : {-1.0f, 1.0f})  // whisker pads
    s.Ellipsoid(H({sd * 0.05f, -0.07f, 0.38f}), H({0.065f, 0.058f, 0.07f}), Quat::Identity(), 3, 7);
  s.On(kHead, p.nose);
  s.Ellipsoid(H({0, -0.01f, 0.43f}), H({0.05f, 0.03f, 0.028f}), Quat::Euler(-15, 0, 0), 3, 6);  // nose pad
  s.Tube(H({0, -0.04f, 0.445f}), H({0, -0.1f, 0.44f}), 0.008f * h, 0.006f * h, 4);              // philtrum
  s.On(kHead, p.tooth);
  for (float sd : {-1.0f, 1.0f}) s.Tuft(H({sd * 0.045f, -0.105f, 0.4f}), H({sd * 0.042f, -0.165f, 0.405f}), 0.014f * h);
  // Eyes: a dark rim, an amber iris and a pupil, turned a little outward;
  // a dark tear line runs down from each toward the muzzle.
  for (float sd : {-1.0f, 1.0f}) {
    const Quat turn = Quat::Euler(0, sd * 28.0f, 0);
    const Vec3 at = H({sd * 0.082f, 0.045f, 0.285f});
    s.On(kHead, p.eyeRim);
    s.Ellipsoid(at, H({0.042f, 0.03f, 0.022f}), turn, 3, 8);
    s.On(kHead, p.eye);
    s.Ellipsoid(at + turn * H({0, 0.002f, 0.012f}), H({0.032f, 0.024f, 0.016f}), turn, 3, 8);
    s.On(kHead, p.pupil);
    s.Ellipsoid(at + turn * H({0, 0.002f, 0.024f}), H({0.011f, 0.018f, 0.008f}), turn, 2, 6);
    s.On(kHead, Rgb(255, 252, 240));
    s.Ellipsoid(at + turn * H({sd * -0.01f, 0.012f, 0.028f}), H({0.006f, 0.006f, 0.004f}), turn, 2, 4);
    s.On(kHead, p.eyeRim);
    s.Tube(at + H({sd * -0.018f, -0.02f, 0.01f}), H({sd * 0.05f, -0.06f, 0.36f}), 0.008f * h, 0.005f * h, 4);
  }
  if (look.markings & kMarkScar) {
    s.On(kHead, Rgb(236, 200, 190));
    s.Tube(H({-0.06f, 0.11f, 0.26f}), H({-0.115f, -0.02f, 0.305f}), 0.01f * h, 0.008f * h, 4);
  }
  if (look.markings & kMarkBrow) {
    s.On(kHead, p.mark);
    s.Ellipsoid(H({0, 0.115f, 0.22f}), H({0.085f, 0.03f, 0.07f}), Quat::Euler(-20, 0, 0), 3, 7);
  }
  if (look.markings & kMarkBlaze) {
    s.On(kHead, p.chin);
    s.Ellipsoid(H({0, 0.085f, 0.3f}), H({0.03f, 0.035f, 0.12f}), Quat::Euler(8, 0, 0), 3, 6);
  }
  // Jaw: its own bone so a roar, a bite or the fire opens the mouth.
  s.Bone(kJaw, kHead, H({0, -0.085f, 0.16f}));
  s.On(kJaw, p.chin);
  s.Ellipsoid(H({0, -0.035f, 0.12f}), H({0.085f, 0.042f, 0.14f}), Quat::Identity(), 3, 8);
  s.On(kJaw, p.mouth);
  s.Ellipsoid(H({0, -0.005f, 0.13f}), H({0.07f, 0.02f, 0.12f}), Quat::Identity(), 2, 7);
  s.On(kJaw, p.tongue);
  s.Ellipsoid(H({0, 0.004f, 0.14f}), H({0.045f, 0.012f, 0.09f}), Quat::Identity(), 2, 6);
  s.On(kJaw, p.tooth);
  for (float sd : {-1.0f, 1.0f}) s.Tuft(H({sd * 0.04f, -0.01f, 0.23f}), H({sd * 0.038f, 0.05f, 0.235f}), 0.013f * h);
  // Ears: round, light inside, dark behind.
  for (CreatureBone ear : {kEarL, kEarR}) {
    const float sd = ear == kEarL ? -1.0f : 1.0f;
    s.Bone(ear, kHead, H({sd * 0.11f, 0.135f, 0.07f}), {0, 0, -sd * 18.0f});
    s.On(ear, p.earBack);
    s.Ellipsoid(H({0, 0.045f, -0.008f}), H({0.058f, 0.058f, 0.02f}), Quat::Identity(), 3, 8);
    s.On(ear, p.cream);
    s.Ellipsoid(H({0, 0.04f, 0.006f}), H({0.04f, 0.04f, 0.012f}), Quat::Identity(), 2, 7);
  }

  // The mane: a ruff of tufts round the face (on the head, so it follows
  // every nod), a heavy shell over the neck, a bib and a cape over the chest.
  if (mane > 0.05f) {
    const float m2 = mane;
    auto maneCol = [&](float t) { return Mix(p.mane, p.maneTips, t); };
    s.On(kHead, maneCol(0.1f));
    s.Ellipsoid({0, -0.03f, 0.03f}, {0.25f * m2 + 0.04f, 0.27f * m2 + 0.04f, 0.15f}, Quat::Identity(), 5, 11);
    const int n = 16;
    for (int i = 0; i < n; ++i) {
      const float a = 2.0f * rt::kPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
      const float dx = std::cos(a), dy = std::sin(a);
      // Above the ears the ruff sits further back so the ears stand clear.
      const float zb = dy > 0.4f ? -0.02f : 0.1f;
      const float reach = (0.27f + 0.05f * static_cast<float>(i % 2)) * m2 * (dy > 0.4f ? 0.8f : 1.0f) + 0.06f;
      const float droop = dy < 0 ? 0.1f * m2 * -dy : 0.0f;
      const Vec3 base{dx * 0.13f, dy * 0.13f - 0.02f, zb};
      const Vec3 tip{dx * reach * 1.05f, dy * reach - 0.02f - droop, zb - (dy > 0.4f ? 0.22f : 0.13f)};
      s.On(kHead, maneCol(i % 2 ? 0.75f : 0.45f));
      s.Tuft(base, tip, 0.085f * std::max(0.7f, m2), 5);
    }
    s.On(kHead, maneCol(0.3f));
    for (float sd : {-1.0f, 1.0f})  // sideburns along the cheeks
      s.Ellipsoid({sd * 0.15f, -0.09f, 0.15f}, {0.06f, 0.1f * m2 + 0.02f, 0.09f}, Quat::Euler(0, 0, sd * 15.0f), 3, 6);
    s.On(kNeck, maneCol(0.25f));
    s.Ellipsoid({0, 0.04f, 0.08f}, {0.26f * m2 + 0.03f, 0.28f * m2 + 0.04f, 0.3f}, Quat::Identity(), 5, 11);
    for (int i = 0; i < 5; ++i) {  // a crest down the nape
      const float t = static_cast<float>(i) / 4.0f;
      s.On(kNeck, maneCol(i % 2 ? 0.7f : 0.5f));
      const Vec3 base{0, 0.2f * m2, 0.22f - 0.3f * t};
      s.Tuft(base, base + Vec3{0, 0.12f * m2, -0.16f}, 0.09f * m2, 5);
    }
    for (float sd : {-1.0f, 1.0f})
      for (int i = 0; i < 3; ++i) {  // flanks of the neck
        const float t = static_cast<float>(i) / 2.0f;
        s.On(kNeck, maneCol(0.55f + 0.15f * t));
        const Vec3 base{sd * 0.18f * m2, 0.02f - 0.1f * t, 0.2f - 0.22f * t};
        s.Tuft(base, base + Vec3{sd * 0.14f * m2, -0.05f, -0.16f}, 0.08f * m2, 5);
      }
    s.On(kNeck, maneCol(0.5f));
    s.Ellipsoid({0, -0.2f * m2, 0.1f}, {0.16f * m2, 0.2f * m2, 0.17f}, Quat::Euler(-20, 0, 0), 4, 8);  // bib
    s.On(kNeck, maneCol(0.8f));
    s.Tuft({0, -0.25f * m2, 0.08f}, {0, -0.45f * m2, 0.02f}, 0.1f * m2, 5);
    if (m2 > 0.85f) {
      s.On(kChest, maneCol(0.35f));
      s.Ellipsoid({0, 0.14f, 0.4f}, {0.25f * m2, 0.15f * m2, 0.2f}, Quat::Identity(), 4, 9);   // cape
      s.Ellipsoid({0, -0.1f, 0.55f}, {0.17f * m2, 0.22f * m2, 0.12f}, Quat::Identity(), 4, 8);  // chest
      s.On(kChest, maneCol(0.75f));
      for (float sd : {-1.0f, 0.0f, 1.0f})
        s.Tuft({sd * 0.1f, -0.2f * m2, 0.56f}, {sd * 0.12f, -0.36f * m2, 0.52f}, 0.07f * m2, 5);
      // Elbow tufts.
      s.On(kLegFLU, maneCol(0.7f)).Tube(s.S({-0.05f, -0.18f, -0.08f}), s.S({-0.08f, -0.27f, -0.17f}), s.R(0.04f), 0, 4);
      s.On(kLegFRU, maneCol(0.7f)).Tube(s.S({0.05f, -0.18f, -0.08f}), s.S({0.08f, -0.27f, -0.17f}), s.R(0.04f), 0, 4);
    }
  }

  // Tail: droops from the rump, lifts a little at the end, a dark tuft.
  s.Bone(kTail1, kBody, {0, 0.1f, -0.66f}, {-52, 0, 0});
  s.Bone(kTail2, kTail1, {0, 0, -0.42f}, {28, 0, 0});
  coat(kTail1, false);
  s.Tube({0, 0, 0.04f}, {0, 0, -0.43f}, 0.042f, 0.03f, 6);
  coat(kTail2, false);
  s.Tube({0, 0, 0.01f}, {0, 0, -0.36f}, 0.03f, 0.024f, 6);
  s.On(kTail2, p.tuft);
  s.Ellipsoid({0, 0, -0.42f}, {0.05f, 0.05f, 0.085f}, Quat::Identity(), 3, 6);
  s.Tuft({0, 0, -0.48f}, {0, -0.01f, -0.56f}, 0.035f, 5);

  // Each paw's ground contact: the lowest point of its lower leg.
  const CreatureBone lowers[4] = {kLegFLL, kLegFRL, kLegBLL, kLegBRL};
  for (int i = 0; i < 4; ++i) {
    Vec3 best{0, 1e9f, 0};
    for (const Vertex& v : m.mesh.vertices)
      if (static_cast<int>(v.bone) == lowers[i] && v.py < best.y) best = {v.px, v.py, v.pz};
    rig.pawContact[static_cast<size_t>(i)] = {best.x, best.y, best.z};
  }
}

}  // namespace app
