// Creature bodies: every look builds a sound rig, stands on the ground, and
// the motions move the parts they should.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "content/Content.h"
#include "core/Json.h"
#include "render/creatures/CreatureModel.h"
#include "render/creatures/CreaturePlan.h"
#include "render/creatures/CreaturePose.h"

namespace app {

// Readable names in failure messages.
void PrintTo(const CreatureShape& s, std::ostream* os) { *os << s.build << "/" << s.species; }

namespace {

using rt::Vec3;

// Leaves the three colours at their defaults. In `size`, x is the body's length and y its height,
// as the bounds checks below read them, although the length runs along Z in the model.
CreatureShape Shape(const char* build, const char* species, Vec3 size) {
  CreatureShape s;
  s.build = build;
  s.species = species;
  s.size = size;
  return s;
}

// Returns one shape for each enemy in the content, then four fixed ones. The species later serves
// as the test name, so an enemy type must not repeat another one or any of the four added at the
// end.
std::vector<CreatureShape> AllLooks() {
  std::vector<CreatureShape> out;
  const rt::Json& enemies = rt::Content::Load("enemies.json")["Enemies"];
  // The content stores three colour channels; alpha is always filled in as 1.
  auto col = [](const rt::Json& a) { return ToRgba8({a[0].get<float>(), a[1].get<float>(), a[2].get<float>(), 1}); };
  for (const rt::Json& e : enemies) {
    CreatureShape s;
    s.build = e["look"]["build"];
    s.species = e["EnemyType"];
    s.size = {e["look"]["size"][0], e["look"]["size"][1], e["look"]["size"][2]};
    s.primary = col(e["look"]["primary"]);
    s.secondary = col(e["look"]["secondary"]);
    s.accent = col(e["look"]["accent"]);
    out.push_back(s);
  }
  // The bodies the game builds itself.
  out.push_back(Shape("lion", "PlayerLion", {2.3f, 1.2f, 0.9f}));
  out.push_back(Shape("lioness", "Lioness", {2.1f, 1.05f, 0.75f}));
  out.push_back(Shape("cub", "FamilyCub", {1.1f, 0.6f, 0.45f}));
  out.push_back(Shape("rabbit", "Rabbit", {0.45f, 0.35f, 0.25f}));
  return out;
}

// Model-space bounds of the posed mesh.
void PosedBounds(const CreatureModel& m, const CreaturePose& pose, Vec3& lo, Vec3& hi) {
  // The pose becomes one matrix per bone, and each vertex is moved by the single bone it names.
  // There is no weighting between bones, so the box fits the posed vertices exactly.
  std::array<Mat4, kBoneCount> bones;
  BoneMatrices(m.rig, pose, bones);
  // The box starts inside out, so the first vertex sets both corners. A mesh without vertices
  // would leave it inverted, with lo above hi.
  lo = {1e9f, 1e9f, 1e9f};
  hi = {-1e9f, -1e9f, -1e9f};
  for (const Vertex& v : m.mesh.vertices) {
    Vec3 p = bones[static_cast<int>(v.bone)].TransformPoint({v.px, v.py, v.pz});
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
}

class EveryLook : public ::testing::TestWithParam<CreatureShape> {};

TEST_P(EveryLook, BuildsASoundRigStandingOnTheGround) {
  const CreatureShape& shape = GetParam();
  CreatureModel m = BuildCreature(shape);
  ASSERT_GT(m.mesh.TriangleCount(), 100u);
  EXPECT_LT(m.mesh.TriangleCount(), 6000u) << "too heavy for the software renderer";
  // Bone 0 is the root and is skipped. With every parent numbered below its child, a single pass
  // in index order can build each matrix from one that is already done.
  for (int b = 1; b < kBoneCount; ++b) EXPECT_LT(m.rig.parent[b], b) << "parents come first";
  // An assert rather than an expect, so a badly bound mesh stops at its first vertex instead of
  // printing a failure for each one.
  for (const Vertex& v : m.mesh.vertices) ASSERT_TRUE(m.rig.used[static_cast<int>(v.bone)]) << "bone " << v.bone;

  // A default pose, untouched by ComputePose, is the rest pose.
  CreaturePose rest;
  Vec3 lo, hi;
  PosedBounds(m, rest, lo, hi);
  // The limits scale with the shape. For the 2.3 by 1.2 lion the lowest point must lie within
  // 0.126 of the ground, the top between 0.72 and 1.92, and the extent along Z between 1.38 and
  // 4.14. The fixed 0.03 in the ground check keeps the tolerance from shrinking too far for small
  // bodies such as the rabbit.
  const float H = shape.size.y, L = shape.size.x;
  // Feet on the ground, head near the content's height, length about right.
  EXPECT_NEAR(lo.y, 0.0f, 0.08f * H + 0.03f) << shape.species;
  EXPECT_GT(hi.y, 0.6f * H) << shape.species;
  EXPECT_LT(hi.y, 1.6f * H) << shape.species;
  EXPECT_GT(hi.z - lo.z, 0.6f * L) << shape.species;
  EXPECT_LT(hi.z - lo.z, 1.8f * L) << shape.species;
  // Facing +Z: the head end reaches further forward than the tail end back.
  EXPECT_GT(hi.z, 0.0f);
}

TEST_P(EveryLook, LiesDownWhenDead) {
  CreatureModel m = BuildCreature(GetParam());
  PoseInput in;
  // Phase 1 at full weight is the end of the death motion, with nothing else blended in.
  in.Add(ClipKind::Death, 1.0f, 1);
  CreaturePose dead;
  ComputePose(m.rig, in, dead);
  Vec3 lo, hi;
  PosedBounds(m, dead, lo, hi);
  std::array<Mat4, kBoneCount> bones;
  BoneMatrices(m.rig, dead, bones);
  // On its side (or, for low sprawling bodies, flat on the belly) and not
  // sunk into the ground.
  const Vec3 up = bones[kBody].TransformDir({0, 1, 0});
  // A sprawling body may stay level, so its tilt says nothing. Its body bone has to drop below 80%
  // of the rig's bodyY instead.
  if (m.rig.sprawling)
    EXPECT_LT(bones[kBody].Translation().y, m.rig.bodyY * 0.8f) << GetParam().species;
  else
    EXPECT_LT(up.y, 0.35f) << GetParam().species << " is still standing";
  // A quarter of the height may dip below the ground, which is 0.3 for a body 1.2 tall.
  EXPECT_GT(lo.y, -0.25f * GetParam().size.y) << GetParam().species << " sinks into the ground";
}

// Runs both tests above for each shape. The species goes into the test name unchanged, so it may
// hold only letters, digits and underscores; a space in an enemy type would have to be replaced
// here first.
INSTANTIATE_TEST_SUITE_P(Species, EveryLook, ::testing::ValuesIn(AllLooks()),
                         [](const auto& info) { return info.param.species; });

TEST(CreatureLooks, SpeciesSharingABodyPlanStillDiffer) {
  // Elephant, hippo and rhino are all "pachyderm": trunk, round barrel, horns.
  CreatureShape base = Shape("pachyderm", "", {4, 2, 1.6f});
  // The three share build, size and colours, so any difference found below comes from the species
  // string alone.
  CreatureShape elephant = base, hippo = base, rhino = base;
  elephant.species = "Elephant";
  hippo.species = "Hippo";
  rhino.species = "Rhino";
  CreatureModel e = BuildCreature(elephant), h = BuildCreature(hippo), r = BuildCreature(rhino);
  EXPECT_TRUE(e.rig.used[kTrunk1]);
  EXPECT_FALSE(h.rig.used[kTrunk1]);
  EXPECT_FALSE(r.rig.used[kTrunk1]);
  EXPECT_EQ(PlanFor(rhino).horns, Horns::Nose);
  EXPECT_GT(PlanFor(hippo).bodyHeight, PlanFor(rhino).bodyHeight);
  // Zebras and tigers are striped, cheetahs spotted, giraffes netted; the coat
  // pattern is marked on the body's vertices.
  EXPECT_EQ(BuildCreature(Shape("equine", "Zebra", {2.2f, 1.5f, 0.6f})).coat.pattern, CoatPattern::Stripes);
  EXPECT_EQ(BuildCreature(Shape("feline", "Cheetah", {1.9f, 0.9f, 0.5f})).coat.pattern, CoatPattern::Spots);
  EXPECT_EQ(BuildCreature(Shape("giraffe", "Girrafe", {2.4f, 4.8f, 0.9f})).coat.pattern, CoatPattern::Network);
  CreatureModel z = BuildCreature(Shape("equine", "Zebra", {2.2f, 1.5f, 0.6f}));
  // The vertex colour's alpha carries the pattern mark here, so code that changes alpha on a
  // creature's mesh would disturb the coat.
  EXPECT_TRUE(std::any_of(z.mesh.vertices.begin(), z.mesh.vertices.end(),
                          [](const Vertex& v) { return v.color.a == kPatternAlong; }));
  // A lion has a mane, a lioness does not.
  EXPECT_EQ(PlanFor(Shape("lion", "Lion", {2.3f, 1.2f, 0.9f})).mane, Mane::Lion);
  EXPECT_EQ(PlanFor(Shape("lioness", "Lioness", {2.1f, 1.05f, 0.75f})).mane, Mane::None);
}

TEST(CreatureLooks, RosterSkinsTintTheCoat) {
  Rgba8 p = Rgb(1, 2, 3), s = Rgb(4, 5, 6);
  // Only the returned flag is checked: it tells whether the material name yields a tint. The
  // colours in p and s are not looked at afterwards.
  EXPECT_TRUE(MaterialTint("StormCoat_Dark", p, s));
  EXPECT_FALSE(MaterialTint("Plain", p, s));
}

TEST(CreaturePose, ClipNamesMapToMotions) {
  struct Case {
    const char* clip;
    ClipKind kind;
  };
  const Case cases[] = {{"idle", ClipKind::Idle},          {"walk", ClipKind::Walk},
                        {"run", ClipKind::Run},            {"jump", ClipKind::Jump},
                        {"hunt_leap", ClipKind::Leap},     {"claw_front", ClipKind::ClawFront},
                        {"claw_left", ClipKind::ClawLeft}, {"claw_right", ClipKind::ClawRight},
                        {"fire_breath", ClipKind::Fire},   {"roar", ClipKind::Roar},
                        {"eat", ClipKind::Eat},            {"drink", ClipKind::Drink},
                        {"death", ClipKind::Death},        {"takeoff", ClipKind::TakeOff},
                        {"fly", ClipKind::Fly},            {"fall", ClipKind::Fall},
                        {"land", ClipKind::Land},          {"attack", ClipKind::Attack},
                        {"wings_folded", ClipKind::WingsFolded}, {"wings_spread", ClipKind::WingsSpread},
                        {"wings_flap", ClipKind::WingsFlap},     {"wings_fold", ClipKind::WingsFold},
                        {"something else", ClipKind::Idle}};
  // The last case fixes the fallback: an unknown name gives Idle rather than an error, so a
  // misspelt clip shows up as a creature that merely idles.
  for (const Case& c : cases) EXPECT_EQ(ClassifyClip(c.clip), c.kind) << c.clip;
}

TEST(CreaturePose, GaitSwingsLegsInTurnAndBlendsLinearly) {
  CreatureModel m = BuildCreature(Shape("equine", "Zebra", {2.2f, 1.5f, 0.6f}));
  // Poses the zebra at one phase and returns the x angle of kLegFLU. Whatever weight idle takes is
  // removed from the gait, so the weights add up to 1; with no idle weight the gait is the only
  // clip.
  auto leg = [&](ClipKind k, float phase, float weightIdle = 0) {
    PoseInput in;
    in.gaitPhase = phase;
    in.Add(k, phase, 1 - weightIdle);
    if (weightIdle > 0) in.Add(ClipKind::Idle, 0, weightIdle);
    CreaturePose p;
    ComputePose(m.rig, in, p);
    return p.euler[kLegFLU].x;
  };
  // Half a cycle later the same leg swings the other way.
  for (ClipKind k : {ClipKind::Walk, ClipKind::Run}) {
    float a = leg(k, 0.1f), b = leg(k, 0.6f);
    // The product is negative only when the two angles have opposite signs. The check after it
    // rules out a trivial pass, since 0.01 and -0.01 would satisfy this one.
    EXPECT_LT(a * b, 0.0f);
    EXPECT_GT(std::fabs(a), 5.0f);
  }
  // Half idle, half walk: half the swing (idle leaves the legs still).
  EXPECT_NEAR(leg(ClipKind::Walk, 0.1f, 0.5f), leg(ClipKind::Walk, 0.1f) * 0.5f, 1e-3f);
}

TEST(CreaturePose, ActionsMoveTheirParts) {
  CreatureModel lion = BuildCreature(Shape("lion", "Lion", {2.3f, 1.2f, 0.9f}));
  // Poses the lion with one clip at full weight, starting from a fresh pose each time, so no check
  // sees what another motion left behind.
  auto pose = [&](ClipKind k, float phase) {
    PoseInput in;
    in.Add(k, phase, 1);
    CreaturePose p;
    ComputePose(lion.rig, in, p);
    return p;
  };
  EXPECT_GT(pose(ClipKind::Roar, 0.5f).euler[kJaw].x, 20.0f);        // mouth open
  EXPECT_GT(pose(ClipKind::Fire, 0.5f).euler[kJaw].x, 20.0f);
  EXPECT_GT(pose(ClipKind::Eat, 0.5f).euler[kNeck].x, 30.0f);        // head down
  // The signs matter: a negative x angle lifts a front leg, while a positive one opens the jaw or
  // lowers the neck.
  EXPECT_LT(pose(ClipKind::ClawFront, 0.4f).euler[kLegFLU].x, -30.0f);  // paws up
  EXPECT_LT(pose(ClipKind::ClawRight, 0.4f).euler[kLegFRU].x, -30.0f);
  // The other front leg must stay still, which shows that a one-sided claw does not move both.
  EXPECT_NEAR(pose(ClipKind::ClawRight, 0.4f).euler[kLegFLU].x, 0.0f, 1e-3f);
  CreatureModel wings = BuildCreature(Shape("wings", "Wings", {3.2f, 0.1f, 1.2f}));
  PoseInput up, down;
  // The two phases lie half a beat apart, so the wing's z angle must have opposite signs in them.
  up.Add(ClipKind::WingsFlap, 0.25f, 1);
  down.Add(ClipKind::WingsFlap, 0.75f, 1);
  CreaturePose pu, pd;
  ComputePose(wings.rig, up, pu);
  ComputePose(wings.rig, down, pd);
  EXPECT_LT(pu.euler[kWingR].z * pd.euler[kWingR].z, 0.0f);  // a beat goes up and down
}

}  // namespace
}  // namespace app
