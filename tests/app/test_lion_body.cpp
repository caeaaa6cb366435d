// The hero lion's body: every part a closed shell facing outward, the ten
// roster lions and the family told apart, gaits whose planted paws hold
// still on the ground, and a card portrait per roster lion that is its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cctype>
#include <cstdint>
#include <functional>
#include <map>
#include <numeric>
#include <string>
#include <tuple>
#include <vector>

#include "render/creatures/CreatureModel.h"
#include "render/creatures/CreaturePortrait.h"
#include "render/creatures/CreaturePose.h"
#include "render/creatures/RosterLooks.h"

namespace app {
namespace {

using rt::Vec3;

// Fills in only build, species, size and one shared pair of coat colours. The lion features keep
// their defaults, which is how these bodies differ from the roster ones: the looks test asserts
// lion.set on roster shapes only.
CreatureShape Family(const char* build, const char* species, Vec3 size) {
  CreatureShape s;
  s.build = build;
  s.species = species;
  s.size = size;
  s.primary = Rgb(214, 168, 102);
  s.secondary = Rgb(237, 214, 168);
  return s;
}

// The order matters, because a body's position here becomes the number at the end of its test
// name. A roster index whose shape lookup fails is skipped here; the looks test asserts that all
// ten lookups succeed.
std::vector<CreatureShape> LionBodies() {
  std::vector<CreatureShape> out;
  for (int k = 0; k < RosterLionCount(); ++k) {
    CreatureShape s;
    if (RosterLionShape(k, s)) out.push_back(s);
  }
  out.push_back(Family("lioness", "Lioness", {2.1f, 1.05f, 0.75f}));
  out.push_back(Family("cub", "FamilyCub", {1.1f, 0.6f, 0.45f}));
  CreatureShape wild = Family("feline", "Lion", {2.2f, 1.2f, 0.6f});
  out.push_back(wild);
  return out;
}

// Welds positions closer than a hair, whatever grid cell they fall in.
class Welder {
 public:
  // Returns the id of a stored point within 1e-5 of p, or stores p under a new id. Cells are 1e-4
  // wide, ten times the weld distance, so looking one cell to each side is enough. For example x =
  // 0.000099 falls in cell 0 and x = 0.000101 in cell 1, yet they are 0.000002 apart and get one
  // id.
  int Id(Vec3 p) {
    const auto cell = Cell(p);
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        for (int dz = -1; dz <= 1; ++dz) {
          // Looks up with find, since indexing the map would add an empty cell for each neighbour
          // visited.
          auto it = cells_.find({std::get<0>(cell) + dx, std::get<1>(cell) + dy, std::get<2>(cell) + dz});
          if (it == cells_.end()) continue;
          for (const auto& [q, id] : it->second)
            if ((q - p).SqrLength() < 1e-10f) return id;
        }
    cells_[cell].push_back({p, next_});
    return next_++;
  }

 private:
  using Key = std::tuple<int, int, int>;
  // Floor keeps the cells equally wide on both sides of zero; a plain cast would round toward zero
  // and make cell 0 twice as wide.
  static Key Cell(Vec3 p) {
    auto c = [](float v) { return static_cast<int>(std::floor(v * 1e4f)); };
    return {c(p.x), c(p.y), c(p.z)};
  }
  std::map<Key, std::vector<std::pair<Vec3, int>>> cells_;
  int next_ = 0;
};

// One shell can count as both open and inward, so the two do not add up to a number of bad shells.
struct Shells {
  int count = 0, open = 0, inward = 0;
};

// Splits each bone's triangles into connected shells and checks each: every
// edge is met once each way (closed) and the enclosed volume is positive
// (faces outward).
Shells CheckShells(const MeshData& mesh) {
  Shells r;
  // A triangle is filed under the bone of its first corner.
  std::map<int, std::vector<size_t>> byBone;
  for (size_t t = 0; t < mesh.TriangleCount(); ++t)
    byBone[static_cast<int>(mesh.vertices[t * 3].bone)].push_back(t);
  for (const auto& [bone, tris] : byBone) {
    // A fresh welder for each bone keeps parts that touch across a joint from being joined into
    // one shell.
    Welder weld;
    std::vector<std::array<int, 3>> ids;
    for (size_t t : tris) {
      std::array<int, 3> tri;
      for (int i = 0; i < 3; ++i) {
        const Vertex& v = mesh.vertices[t * 3 + static_cast<size_t>(i)];
        tri[static_cast<size_t>(i)] = weld.Id({v.px, v.py, v.pz});
      }
      ids.push_back(tri);
    }
    // Union-find over shared corners.
    std::vector<int> parent(ids.size() * 3 + 1);
    // Maps each welded corner to the first triangle that used it; later triangles with that corner
    // are joined to that one.
    std::map<int, size_t> firstTri;
    std::vector<size_t> up(ids.size());
    std::iota(up.begin(), up.end(), 0);
    // Finds a triangle's root and shortens the path on the way back. It is a std::function because
    // the lambda has to call itself by name.
    std::function<size_t(size_t)> find = [&](size_t x) { return up[x] == x ? x : up[x] = find(up[x]); };
    for (size_t t = 0; t < ids.size(); ++t)
      for (int id : ids[t]) {
        // When the corner is already known, emplace changes nothing and hands back the earlier
        // entry, whose triangle is then merged with this one. If triangles 0 and 3 both use corner
        // 5, they end up under one root. Sharing a single corner is enough to merge.
        auto [it, fresh] = firstTri.emplace(id, t);
        if (!fresh) up[find(t)] = find(it->second);
      }
    std::map<size_t, std::vector<size_t>> shells;
    for (size_t t = 0; t < ids.size(); ++t) shells[find(t)].push_back(t);
    for (const auto& [root, members] : shells) {
      ++r.count;
      // Counts directed edges: a triangle with corners 4, 7, 9 adds 4-7, 7-9 and 9-4. A neighbour
      // wound the same way crosses the shared edge backwards, as 7-4.
      std::map<std::pair<int, int>, int> edges;
      double volume = 0;
      for (size_t t : members) {
        const auto& tri = ids[t];
        for (int i = 0; i < 3; ++i) ++edges[{tri[static_cast<size_t>(i)], tri[static_cast<size_t>((i + 1) % 3)]}];
        // Here t counts within this bone's list, so tris[t] turns it back into a triangle of the
        // whole mesh.
        const Vertex* v = &mesh.vertices[tris[t] * 3];
        const Vec3 a{v[0].px, v[0].py, v[0].pz}, b{v[1].px, v[1].py, v[1].pz}, c{v[2].px, v[2].py, v[2].pz};
        // Adds the signed volume of the tetrahedron from the origin to this triangle. Over a
        // closed shell the parts outside it cancel, so the origin need not lie inside. Corners
        // (1,0,0), (0,1,0), (0,0,1) add 1/6, and swapping two of them adds -1/6.
        volume += rt::Dot(a, rt::Cross(b, c)) / 6.0;
      }
      bool closed = true;
      // Each edge must be met as often backwards as forwards. Edges whose ends welded together are
      // passed over: a sliver 5, 5, 8 leaves 5-8 and 8-5, which balance each other.
      for (const auto& [e, n] : edges) {
        auto back = edges.find({e.second, e.first});
        if (e.first != e.second && (back == edges.end() || back->second != n)) closed = false;
      }
      if (!closed) ++r.open;
      // A shell with no volume counts as inward too, so a flat two-sided sheet fails here even
      // though its edges balance.
      if (volume <= 0) ++r.inward;
    }
  }
  return r;
}

class LionBody : public ::testing::TestWithParam<CreatureShape> {};

TEST_P(LionBody, IsMadeOfClosedShellsFacingOutwardWithinItsBudget) {
  const CreatureModel m = BuildCreature(GetParam());
  ASSERT_TRUE(m.rig.lion) << "built by the lion builder";
  const Shells s = CheckShells(m.mesh);
  EXPECT_GT(s.count, 40) << "a lion of many parts";
  EXPECT_EQ(s.open, 0) << "shells with holes";
  EXPECT_EQ(s.inward, 0) << "shells turned inside out";
  // The lion is on screen all the time: keep it cheap.
  EXPECT_LT(m.mesh.TriangleCount(), 4500u);
  EXPECT_GT(m.mesh.TriangleCount(), 1200u);
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique.
// The index keeps bodies of the same species apart.
INSTANTIATE_TEST_SUITE_P(Lions, LionBody, ::testing::ValuesIn(LionBodies()), [](const auto& info) {
  std::string n = info.param.species + "_" + std::to_string(info.index);
  for (char& c : n)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return n;
});

TEST(LionLooks, TenRosterLionsAndTheFamilyAreToldApart) {
  // Asserted first because the loop below runs to a fixed ten.
  ASSERT_EQ(RosterLionCount(), 10);
  std::vector<CreatureShape> lions;
  for (int k = 0; k < 10; ++k) {
    CreatureShape s;
    ASSERT_TRUE(RosterLionShape(k, s));
    ASSERT_TRUE(s.lion.set) << "roster lion " << k << " has its own features";
    lions.push_back(s);
  }
  for (size_t a = 0; a < lions.size(); ++a)
    for (size_t b = a + 1; b < lions.size(); ++b) {
      EXPECT_NE(lions[a].Key(), lions[b].Key()) << a << " and " << b << " are built alike";
      // Two lions may share a mane style if their mane sizes differ by more than 0.1: sizes 1.0
      // and 1.2 pass, 1.0 and 1.05 do not.
      const bool maneDiffers = !(lions[a].lion.mane == lions[b].lion.mane) ||
                               std::fabs(lions[a].lion.maneSize - lions[b].lion.maneSize) > 0.1f;
      EXPECT_TRUE(maneDiffers) << a << " and " << b << " share a mane";
    }
  // The mate has no mane and the cub is all head: both differ from the lion.
  const CreatureModel lion = BuildCreature(lions[0]);
  const CreatureModel mate = BuildCreature(Family("lioness", "Lioness", {2.1f, 1.05f, 0.75f}));
  const CreatureModel cub = BuildCreature(Family("cub", "FamilyCub", {1.1f, 0.6f, 0.45f}));
  // The margin of 500 triangles asks for a whole mane's worth of difference: against a lion of
  // 3000 the mate must stay under 2500.
  EXPECT_LT(mate.mesh.TriangleCount() + 500, lion.mesh.TriangleCount()) << "the mate wears a mane";
  // Measures the head's extent along x against the rig's height, so animals of different size
  // compare fairly. Vertices are sorted by bone, and only the head's box goes into the result.
  auto headShare = [](const CreatureModel& m) {
    // The boxes start inside out, so the first vertex sets both ends.
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f}, hlo = lo, hhi = hi;
    for (const Vertex& v : m.mesh.vertices) {
      Vec3& l = static_cast<int>(v.bone) == kHead ? hlo : lo;
      Vec3& h = static_cast<int>(v.bone) == kHead ? hhi : hi;
      l = {std::min(l.x, v.px), std::min(l.y, v.py), std::min(l.z, v.pz)};
      h = {std::max(h.x, v.px), std::max(h.y, v.py), std::max(h.z, v.pz)};
    }
    return (hhi.x - hlo.x) / m.rig.height;
  };
  EXPECT_GT(headShare(cub), headShare(mate) * 1.25f) << "a cub's head is big for its body";
  EXPECT_EQ(cub.coat.pattern, CoatPattern::Spots) << "a cub keeps its spots";
}

// Where a paw touches the ground, in the model's space.
Vec3 PawAt(const CreatureModel& m, CreatureBone lower, ClipKind clip, float phase, float speed) {
  // The gait phase and the clip's phase get the same value, so one number places the whole cycle.
  // Callers pass a phase already wrapped to 0..1.
  PoseInput in;
  in.gaitPhase = phase;
  in.speed = speed;
  in.Add(clip, phase, 1);
  CreaturePose pose;
  ComputePose(m.rig, in, pose);
  std::array<Mat4, kBoneCount> bones;
  BoneMatrices(m.rig, pose, bones);
  // The pad's contact point the gaits place.
  const int leg = lower == kLegFLL ? 0 : lower == kLegFRL ? 1 : lower == kLegBLL ? 2 : 3;
  return bones[lower].TransformPoint(m.rig.pawContact[static_cast<size_t>(leg)]);
}

TEST(LionGaits, PlantedPawsHoldStillOnTheGroundTheBodyCovers) {
  CreatureShape shape;
  ASSERT_TRUE(RosterLionShape(0, shape));
  const CreatureModel m = BuildCreature(shape);
  struct Case {
    const char* gait;
    ClipKind clip;
    float speed;
  };
  // Walk and trot play the same clip; speed alone tells them apart.
  const Case cases[] = {{"walk", ClipKind::Walk, 1.2f}, {"trot", ClipKind::Walk, 3.2f}, {"gallop", ClipKind::Run, 10.5f}};
  for (const Case& c : cases) {
    const float stride = GaitStride(m.rig, c.speed);
    // Through a cycle the body moves `stride` forward; a paw on the ground
    // moves back as much in the model's space, so in the world it stays put.
    for (CreatureBone lower : {kLegFLL, kLegBRL}) {
      // Two cycles, so a stance across the cycle's end is seen whole.
      std::vector<Vec3> samples;  // model y, world z, phase
      float lowest = 1e9f;
      for (int i = 0; i < 400; ++i) {
        // 200 samples make one cycle, so ph runs from 0 to 1.995.
        const float ph = static_cast<float>(i) / 200.0f;
        const Vec3 p = PawAt(m, lower, c.clip, ph - std::floor(ph), c.speed);
        lowest = std::min(lowest, p.y);
        // The pose uses the wrapped phase, but the distance covered uses the unwrapped one. At ph
        // = 1.25 the pose is that of 0.25 while the body is 1.25 strides along; wrapping both
        // would make the paw jump back at the cycle's end.
        samples.push_back({p.y, p.z + ph * stride, ph});
      }
      int runs = 0;
      for (size_t i = 0; i < samples.size();) {
        // A paw counts as planted within 0.02 of the lowest height it reaches in the two cycles.
        if (samples[i].x > lowest + 0.02f) {
          ++i;
          continue;
        }
        size_t j = i;
        float zMin = 1e9f, zMax = -1e9f;
        for (; j < samples.size() && samples[j].x <= lowest + 0.02f; ++j) {
          zMin = std::min(zMin, samples[j].y);
          zMax = std::max(zMax, samples[j].y);
        }
        // A stance cut off by either end of the samples is left out, as are touches of ten samples
        // or fewer. One from phase 0.9 to 1.4 covers samples 180 to 280 and is seen whole.
        if (i > 0 && j < samples.size() && j - i > 10) {  // a whole stance
          ++runs;
          EXPECT_LT(zMax - zMin, 0.1f * stride) << c.gait << " leg " << lower << ": a planted paw slides";
        }
        i = j;
      }
      EXPECT_GE(runs, 1) << c.gait << " leg " << lower << " never stands";
      EXPECT_NEAR(lowest, 0.0f, 0.05f) << c.gait << ": paws reach the ground";
    }
  }
  // Longer strides as the lion speeds up, a trot's diagonal pairs together.
  EXPECT_LT(GaitStride(m.rig, 1.0f), GaitStride(m.rig, 3.2f));
  EXPECT_LT(GaitStride(m.rig, 3.2f), GaitStride(m.rig, 10.5f));
  for (float ph : {0.1f, 0.3f, 0.6f, 0.8f}) {
    // Speed 4 is a trot, so a front paw is compared with the back paw on the opposite side at the
    // same moment.
    auto height = [&](CreatureBone lower) { return PawAt(m, lower, ClipKind::Walk, ph, 4.0f).y; };
    EXPECT_NEAR(height(kLegFLL), height(kLegBRL), 0.03f) << "a trot moves the diagonal pairs together";
    EXPECT_NEAR(height(kLegFRL), height(kLegBLL), 0.03f);
    // The absolute difference leaves open which pair is up, since that changes through the cycle.
    EXPECT_GT(std::fabs(height(kLegFLL) - height(kLegFRL)), 0.02f) << "one pair up while the other stands";
  }
}

TEST(LionPortraits, EachRosterLionHasItsOwnPicture) {
  std::vector<Portrait> pics;
  for (int k = 0; k < RosterLionCount(); ++k) {
    CreatureShape s;
    ASSERT_TRUE(RosterLionShape(k, s));
    pics.push_back(RenderLionPortrait(BuildCreature(s), 60, 78));
  }
  ASSERT_EQ(pics.size(), 10u);
  // An empty model gives the picture to measure against: what a card shows without a lion.
  const Portrait blank = RenderLionPortrait(CreatureModel{}, 60, 78);
  // The mean difference per byte, on a scale of 0 to 255, with alpha included. Both pictures must
  // have the same size, as a's length drives the loop.
  auto diff = [](const Portrait& a, const Portrait& b) {
    double sum = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i) sum += std::abs(int(a.rgba[i]) - int(b.rgba[i]));
    return sum / static_cast<double>(a.rgba.size());
  };
  for (size_t a = 0; a < pics.size(); ++a) {
    ASSERT_EQ(pics[a].rgba.size(), 60u * 78u * 4u);
    EXPECT_GT(diff(pics[a], blank), 12.0) << "portrait " << a << " shows little of its lion";
    // Rounded corners: the corner pixel is clear, the middle is not.
    EXPECT_EQ(pics[a].rgba[3], 0);
    // Column 30 of row 39 is pixel 2370, and its alpha is byte 9483.
    EXPECT_EQ(pics[a].rgba[(39 * 60 + 30) * 4 + 3], 255);
    for (size_t b = a + 1; b < pics.size(); ++b) EXPECT_GT(diff(pics[a], pics[b]), 4.0) << a << " looks like " << b;
  }
}

}  // namespace
}  // namespace app
