// The ground: seeded noise, hills, a rim that rises at the map's edge, then
// pools and river channels carved into it, each with its water surface.
#include <algorithm>
#include <cmath>

#include "math/MathUtil.h"
#include "scenes/WorldGen.h"

namespace game::worldgen {
namespace {

// Ten metres past the water's edge the bank stands 10 * 0.25 = 2.5 above the water.
constexpr float kBankSlope = 0.25f;  // rise per metre away from the water's edge
// At this distance the bank profile has climbed 40 * 0.25 = 10 above the water; ground farther out
// is never touched.
constexpr float kBankReach = 40.0f;  // how far banks may cut into higher ground
constexpr float kHoleBelowRim = 0.3f;
constexpr float kRiverBelowGround = 0.5f;
constexpr float kRiverStep = 4.0f;

// Unsigned arithmetic wraps by definition, so negative coordinates are fine and the same seed
// gives the same ground on each run.
uint32_t Hash(int x, int z, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B1u ^ static_cast<uint32_t>(x) * 0x85EBCA77u ^ static_cast<uint32_t>(z) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

float Lattice(int x, int z, uint32_t seed) {
  // The low 24 bits fit a float exactly. 0 maps to -1 and 16777215 maps to 1, so noise raises and
  // lowers the ground alike.
  return static_cast<float>(Hash(x, z, seed) & 0xFFFFFFu) / 16777215.0f * 2.0f - 1.0f;
}

float ValueNoise(float x, float z, uint32_t seed) {
  // floor, not a plain cast: at x = -0.25 the cell is -1 and the fraction 0.75, whereas truncation
  // would pick cell 0 with a negative fraction.
  const float fx0 = std::floor(x), fz0 = std::floor(z);
  const int ix = static_cast<int>(fx0), iz = static_cast<int>(fz0);
  float fx = x - fx0, fz = z - fz0;
  // Eases the fraction so the slope is zero at cell borders; a straight blend would leave visible
  // creases along the lattice. 0.25 becomes 0.0625 * 2.5 = 0.15625.
  fx = fx * fx * (3 - 2 * fx);
  fz = fz * fz * (3 - 2 * fz);
  const float a = Lattice(ix, iz, seed), b = Lattice(ix + 1, iz, seed);
  const float c = Lattice(ix, iz + 1, seed), d = Lattice(ix + 1, iz + 1, seed);
  return rt::LerpUnclamped(rt::LerpUnclamped(a, b, fx), rt::LerpUnclamped(c, d, fx), fz);
}

// Row by row, z first. There is no bounds check: callers keep x and z within 0 to resolution - 1,
// through Span or their own loops.
float& At(WorldData& w, int x, int z) {
  return w.heights[static_cast<size_t>(z) * static_cast<size_t>(w.resolution) + static_cast<size_t>(x)];
}
float& WetAt(WorldData& w, int x, int z) {
  return w.waterLevels[static_cast<size_t>(z) * static_cast<size_t>(w.resolution) + static_cast<size_t>(x)];
}

// Grid index range covering [lo, hi] along one axis.
void Span(float lo, float hi, float min, float cell, int last, int& i0, int& i1) {
  // Rounds outward so no touched point is missed: with cells of 4, offsets 10 to 21 give indices 2
  // to 6. A range wholly off the map clamps to an edge index instead of becoming empty, so callers
  // still have to test the distance.
  i0 = std::clamp(static_cast<int>(std::floor((lo - min) / cell)), 0, last);
  i1 = std::clamp(static_cast<int>(std::ceil((hi - min) / cell)), 0, last);
}

// Height of the carved cross-section at distance d from the middle: a parabolic bed, then a
// straight bank. With half width 4, level 10 and depth 2, d = 0 gives 8, d = 2 gives 8.5, d = 4
// gives 10 and d = 8 gives 11. Both branches meet at level, so the shore has no step.
float Profile(float d, float halfWidth, float level, float depth) {
  if (d <= halfWidth) {
    float t = d / halfWidth;
    return level - depth * (1 - t * t);
  }
  return level + (d - halfWidth) * kBankSlope;
}

// The curve passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only bend it, which makes
// neighbouring segments join smoothly.
rt::Vec2 CatmullRom(rt::Vec2 p0, rt::Vec2 p1, rt::Vec2 p2, rt::Vec2 p3, float t) {
  const float t2 = t * t, t3 = t2 * t;
  return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
         0.5f;
}

// pts must hold at least one point, because the last one is read unconditionally. A single point
// comes back as it is.
std::vector<rt::Vec2> SmoothPath(const std::vector<rt::Vec2>& pts) {
  std::vector<rt::Vec2> out;
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    // At the ends the missing neighbour is replaced by the end point itself: for A, B, C the
    // segments use A, A, B, C and then A, B, C, C.
    rt::Vec2 p0 = pts[i == 0 ? 0 : i - 1], p1 = pts[i], p2 = pts[i + 1];
    rt::Vec2 p3 = pts[i + 2 < pts.size() ? i + 2 : i + 1];
    // Steps follow the straight distance: 10 metres gives ceil(2.5) = 3. The minimum of one keeps
    // coincident points from yielding no sample and dividing by zero.
    const int steps = std::max(1, static_cast<int>(std::ceil((p2 - p1).Length() / kRiverStep)));
    for (int s = 0; s < steps; ++s) out.push_back(CatmullRom(p0, p1, p2, p3, static_cast<float>(s) / steps));
  }
  // Each segment stops short of t = 1, since the next one starts there; only the final point has
  // to be added by hand.
  out.push_back(pts.back());
  return out;
}

void CarveHole(const WorldConfig::Hole& hole, WorldData& w, WorldWater& out) {
  // The surface sits just below the lowest point of the rim, so it never spills.
  float rim = 1e9f;
  for (int k = 0; k < 48; ++k) {
    // 48 samples, 7.5 degrees apart. They are all read before any cutting starts, so the hole does
    // not lower its own rim.
    float a = static_cast<float>(k) * (2 * rt::kPi / 48);
    rim = std::min(rim, w.GroundHeight(hole.x + hole.radius * std::cos(a), hole.z + hole.radius * std::sin(a)));
  }
  const float level = rim - kHoleBelowRim;
  const float reach = hole.radius + kBankReach;
  int x0, x1, z0, z1;
  Span(hole.x - reach, hole.x + reach, w.minX, w.cellX(), w.resolution - 1, x0, x1);
  Span(hole.z - reach, hole.z + reach, w.minZ, w.cellZ(), w.resolution - 1, z0, z1);
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) {
      float wx = w.minX + static_cast<float>(x) * w.cellX(), wz = w.minZ + static_cast<float>(z) * w.cellZ();
      float d = std::hypot(wx - hole.x, wz - hole.z);
      if (d > reach) continue;
      float& h = At(w, x, z);
      // Carving only lowers. Ground already below the profile stays, so a hole can overlap a
      // valley or an earlier hole without filling it in.
      h = std::min(h, Profile(d, hole.radius, level, hole.depth));
      // Only points strictly inside the radius get water. Where two bodies overlap the higher
      // surface wins, which needs kDry to lie below any real level.
      if (d < hole.radius) WetAt(w, x, z) = std::max(WetAt(w, x, z), level);
    }
  out.kind = WorldWater::Kind::Hole;
  out.name = hole.name;
  out.center = {hole.x, level, hole.z};
  out.radius = hole.radius;
  out.width = hole.radius * 2;
  out.level = level;
  out.depth = hole.depth;
}

// Works in three passes: give each path sample a level and a depth, make the fords shallower, then
// cut the grid by the nearest path segment. The levels must be complete before cutting, because
// they are taken from the uncut ground.
void CarveRiver(const WorldConfig::River& river, WorldData& w, WorldWater& out) {
  const std::vector<rt::Vec2> path = SmoothPath(river.points);
  const size_t n = path.size();
  // Levels only fall downstream; depths shrink to the fords' over their stretches.
  std::vector<float> level(n), depth(n, river.depth), along(n, 0);
  for (size_t i = 0; i < n; ++i) {
    float ground = w.GroundHeight(path[i].x, path[i].y) - kRiverBelowGround;
    // Ground values of 10, 12 and 9 give levels 10, 10 and 9: where the land rises the river keeps
    // its level and cuts deeper instead of climbing. The order of the points is therefore the
    // direction of flow.
    level[i] = i == 0 ? ground : std::min(level[i - 1], ground);
    // Distance travelled along the river, so that a ford's length follows the bends rather than a
    // straight line across them.
    if (i > 0) along[i] = along[i - 1] + (path[i] - path[i - 1]).Length();
  }
  out.kind = WorldWater::Kind::River;
  out.name = river.name;
  out.width = river.width;
  out.depth = river.depth;
  out.level = level[0];
  for (const auto& ford : river.fords) {
    // The ford is moved to the nearest path sample, so its configured position need not lie on the
    // river. On a tie the earlier sample wins.
    size_t best = 0;
    for (size_t i = 1; i < n; ++i)
      if ((path[i] - rt::Vec2{ford.x, ford.z}).Length() < (path[best] - rt::Vec2{ford.x, ford.z}).Length()) best = i;
    int from = static_cast<int>(n), to = -1;
    for (size_t i = 0; i < n; ++i) {
      // How far the sample lies outside the ford's stretch. For a ford 10 long, a sample 7 away
      // along the river gives 7 - 5 = 2.
      const float off = std::fabs(along[i] - along[best]) - ford.length * 0.5f;
      if (off <= 0) {
        depth[i] = std::min(depth[i], ford.depth);
        from = std::min(from, static_cast<int>(i));
        to = std::max(to, static_cast<int>(i));
      } else if (off < 8) {
        // Over the next 8 metres the bed returns to full depth. With ford 0.4, river 2 and off = 2
        // the depth is 0.4 + 0.25 * 1.6 = 0.8. The min keeps the shallower value where two fords
        // meet.
        depth[i] = std::min(depth[i], rt::Lerp(ford.depth, river.depth, off / 8));
      }
    }
    // The pair holds inclusive indices into out.path, which gets one point per sample in the same
    // order.
    if (to >= from) out.fords.push_back({from, to});
  }
  // Path points are flat, so their y is the world's z.
  for (size_t i = 0; i < n; ++i) out.path.push_back({path[i].x, level[i], path[i].y});
  out.center = out.path[n / 2];

  // Segments into 16 m buckets, so each sample looks at few of them.
  const float half = river.width * 0.5f, reach = half + kBankReach, bucket = 16.0f;
  float lox = 1e9f, loz = 1e9f, hix = -1e9f, hiz = -1e9f;
  for (auto p : path) {
    lox = std::min(lox, p.x);
    hix = std::max(hix, p.x);
    loz = std::min(loz, p.y);
    hiz = std::max(hiz, p.y);
  }
  // Widened by the full reach, so that the banks fall inside the buckets and not just the river
  // line.
  lox -= reach;
  loz -= reach;
  hix += reach;
  hiz += reach;
  const int bx = static_cast<int>((hix - lox) / bucket) + 1, bz = static_cast<int>((hiz - loz) / bucket) + 1;
  std::vector<std::vector<int>> buckets(static_cast<size_t>(bx * bz));
  for (size_t i = 0; i + 1 < n; ++i) {
    // A segment goes into each bucket its widened box touches. A grid point then needs only its
    // own bucket; without the widening, banks would break off at bucket borders.
    int x0 = static_cast<int>((std::min(path[i].x, path[i + 1].x) - reach - lox) / bucket);
    int x1 = static_cast<int>((std::max(path[i].x, path[i + 1].x) + reach - lox) / bucket);
    int z0 = static_cast<int>((std::min(path[i].y, path[i + 1].y) - reach - loz) / bucket);
    int z1 = static_cast<int>((std::max(path[i].y, path[i + 1].y) + reach - loz) / bucket);
    for (int z = std::max(z0, 0); z <= std::min(z1, bz - 1); ++z)
      for (int x = std::max(x0, 0); x <= std::min(x1, bx - 1); ++x)
        buckets[static_cast<size_t>(z * bx + x)].push_back(static_cast<int>(i));
  }
  int gx0, gx1, gz0, gz1;
  Span(lox, hix, w.minX, w.cellX(), w.resolution - 1, gx0, gx1);
  Span(loz, hiz, w.minZ, w.cellZ(), w.resolution - 1, gz0, gz1);
  for (int z = gz0; z <= gz1; ++z)
    for (int x = gx0; x <= gx1; ++x) {
      const rt::Vec2 p{w.minX + static_cast<float>(x) * w.cellX(), w.minZ + static_cast<float>(z) * w.cellZ()};
      const int cx = static_cast<int>((p.x - lox) / bucket), cz = static_cast<int>((p.y - loz) / bucket);
      // Span rounds outward, so a grid point can lie just beyond the bucketed area.
      if (cx < 0 || cz < 0 || cx >= bx || cz >= bz) continue;
      // With an empty bucket bestD stays at 1e9 and the reach test below skips the point.
      float bestD = 1e9f, bestL = 0, bestDepth = 0;
      for (int i : buckets[static_cast<size_t>(cz * bx + cx)]) {
        const rt::Vec2 a = path[static_cast<size_t>(i)], b = path[static_cast<size_t>(i) + 1];
        const rt::Vec2 ab = b - a;
        const float len2 = ab.SqrLength();
        // Projects the point onto the segment. A segment of zero length uses its start, which
        // avoids dividing by zero, and the clamp keeps the nearest point between the two ends.
        float t = len2 > 0 ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2 : 0;
        t = rt::Clamp01(t);
        const float d = (p - (a + ab * t)).Length();
        if (d < bestD) {
          bestD = d;
          // Level and depth are blended along the segment, so the water surface slopes instead of
          // dropping at each sample.
          bestL = rt::LerpUnclamped(level[static_cast<size_t>(i)], level[static_cast<size_t>(i) + 1], t);
          bestDepth = rt::LerpUnclamped(depth[static_cast<size_t>(i)], depth[static_cast<size_t>(i) + 1], t);
        }
      }
      if (bestD > reach) continue;
      float& h = At(w, x, z);
      h = std::min(h, Profile(bestD, half, bestL, bestDepth));
      if (bestD < half) WetAt(w, x, z) = std::max(WetAt(w, x, z), bestL);
    }
}

}  // namespace

// Must run before CarveWater: it sets the grid's frame and overwrites the heights and water
// levels, which would erase earlier carving.
void ShapeTerrain(const WorldConfig& c, WorldData& w) {
  w.minX = c.minX();
  w.minZ = c.minZ();
  w.sizeX = c.sizeX;
  w.sizeZ = c.sizeZ;
  w.resolution = c.resolution;
  const size_t count = static_cast<size_t>(c.resolution) * static_cast<size_t>(c.resolution);
  w.heights.assign(count, 0);
  w.waterLevels.assign(count, WorldData::kDry);
  const float hx = c.sizeX * 0.5f, hz = c.sizeZ * 0.5f;
  for (int z = 0; z < c.resolution; ++z)
    for (int x = 0; x < c.resolution; ++x) {
      const float wx = w.minX + static_cast<float>(x) * w.cellX(), wz = w.minZ + static_cast<float>(z) * w.cellZ();
      float h = c.baseHeight;
      // Each octave doubles the frequency and scales the amplitude by persistence: 4 with
      // persistence 0.5 adds layers of 4, 2 and 1. The seed shift gives each layer its own
      // pattern.
      float amp = c.noise.amplitude, freq = 1.0f / c.noise.wavelength;
      for (int o = 0; o < c.noise.octaves; ++o) {
        h += amp * ValueNoise(wx * freq, wz * freq, c.seed + static_cast<uint32_t>(o) * 7919u);
        amp *= c.noise.persistence;
        freq *= 2.0f;
      }
      for (const auto& hill : c.hills) {
        const float d2 = ((wx - hill.x) * (wx - hill.x) + (wz - hill.z) * (wz - hill.z)) / (hill.radius * hill.radius);
        // A bell shape without a cut-off: full height at the centre, about 14 percent (exp(-2)) at
        // the radius. Overlapping hills add up.
        h += hill.height * std::exp(-2.0f * d2);
      }
      if (c.rim.width > 0) {
        // Distance to the nearest map edge, with the map taken as centred on the origin.
        const float edge = std::min(hx - std::fabs(wx), hz - std::fabs(wz));
        // With a width of 20, a point 10 from the edge gets half the rim height and a point on the
        // edge gets all of it.
        if (edge < c.rim.width) h += c.rim.height * rt::SmoothStep(0, 1, 1 - edge / c.rim.width);
      }
      At(w, x, z) = h;
    }
}

void CarveWater(const WorldConfig& c, WorldData& w) {
  // Holes come before rivers, and each body measures the ground the earlier ones left, so changing
  // the order can change water levels. Results are appended to w.water; nothing here clears it
  // first.
  for (const auto& hole : c.waterHoles) {
    WorldWater water;
    CarveHole(hole, w, water);
    w.water.push_back(std::move(water));
  }
  for (const auto& river : c.rivers) {
    WorldWater water;
    CarveRiver(river, w, water);
    w.water.push_back(std::move(water));
  }
}

}  // namespace game::worldgen
