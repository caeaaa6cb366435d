/*
 * Generates outdoor scenery as triangles: terrain and water from a height grid, and trees, bushes,
 * rocks, grass and props to stand on it. The terrain and water builders walk over squares and
 * append to a MeshData, while the Add functions draw through the caller's MeshBuilder and change
 * its colour and bone. Random choices come from Rand, seeded by an argument, so a rebuild with the
 * same input repeats the same shape. That makes the order of the random draws part of the result:
 * an extra draw shifts the values after it. Bone 0 marks parts that stay put, bone 1 parts that
 * sway.
 */
#include "render/world/Landscape.h"

#include <algorithm>
#include <cmath>

#include "math/MathUtil.h"
#include "math/Quat.h"

namespace app {

using rt::Quat;
using rt::Vec3;

namespace {

// Takes the fraction of a large multiple of a sine, which gives a repeatable value from 0 to 1 for
// a coordinate pair without stored state.
float Hash2(float x, float z) {
  float h = std::sin(x * 12.9898f + z * 78.233f) * 43758.5453f;
  return h - std::floor(h);
}

// Blends the hashes of the four surrounding whole-number points. The weight f * f * (3 - 2f) has
// zero slope at both ends, which hides the cell borders; f = 0.25 becomes 0.0625 * 2.5 = 0.156.
float ValueNoise(float x, float z) {
  float ix = std::floor(x), iz = std::floor(z);
  float fx = x - ix, fz = z - iz;
  fx = fx * fx * (3 - 2 * fx);
  fz = fz * fz * (3 - 2 * fz);
  float a = Hash2(ix, iz), b = Hash2(ix + 1, iz), c = Hash2(ix, iz + 1), d = Hash2(ix + 1, iz + 1);
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fz;
}

// Each step can be undone (a shifted xor, a multiplication by an odd number), so different inputs
// give different outputs.
uint32_t Mix32(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

class Rand {
 public:
  // Mixing the seed keeps neighbouring seeds, which callers derive from an index, from starting at
  // neighbouring states.
  explicit Rand(uint32_t seed) : s_(Mix32(seed + 0x9e3779b9U)) {}
  float Next() {
    s_ = Mix32(s_ + 0x6d2b79f5U);
    // 24 bits fit a float exactly, so the result stays below 1. Callers count on that: 3 +
    // int(Next() * 3) gives 3, 4 or 5, not 6.
    return static_cast<float>(s_ & 0xFFFFFF) / 16777216.0f;
  }
  float Range(float a, float b) { return a + (b - a) * Next(); }

 private:
  uint32_t s_;
};

// Blends layers one over another: dry or green grass by a slow noise, pale patches by a faster
// one, dirt and rock by slope, sand and mud by height above the water. The order decides which
// wins, so mud at the waterline covers rock.
Rgba8 GroundColor(Vec3 c, float slopeDeg, float waterLevel) {
  const Rgba8 sand = Rgb(196, 176, 124), grassDry = Rgb(190, 168, 92), grassGreen = Rgb(132, 150, 70),
              dirt = Rgb(150, 112, 72), rock = Rgb(132, 122, 112), mud = Rgb(110, 96, 70);
  float n = ValueNoise(c.x * 0.045f, c.z * 0.045f);
  float n2 = ValueNoise(c.x * 0.17f + 31.0f, c.z * 0.17f - 7.0f);
  Rgba8 col = Mix(grassDry, grassGreen, rt::SmoothStep(0, 1, rt::InverseLerp(0.45f, 0.8f, n)));
  col = Mix(col, Rgb(205, 184, 110), rt::InverseLerp(0.7f, 1.0f, n2) * 0.6f);
  // The blend is 0 at the same 22 degrees where it starts, so no seam shows; at 28 degrees the
  // colour is half dirt.
  if (slopeDeg > 22) col = Mix(col, dirt, rt::InverseLerp(22, 34, slopeDeg));
  if (slopeDeg > 36) col = Mix(col, rock, rt::InverseLerp(36, 46, slopeDeg));
  float above = c.y - waterLevel;
  // The bounds run downward: 1.6 above the water gives no sand, 1.05 gives half and 0.5 gives full
  // sand.
  if (above < 1.6f) col = Mix(col, sand, rt::InverseLerp(1.6f, 0.5f, above));
  if (above < 0.2f) col = Mix(col, mud, rt::InverseLerp(0.2f, -0.6f, above));
  // Per-facet jitter keeps the low-poly ground lively.
  float j = 0.93f + 0.12f * Hash2(c.x * 3.1f, c.z * 2.7f);
  return Shade(col, j);
}

}  // namespace

// Converts a world position to grid units and interpolates on one of the cell's two triangles.
// Positions outside are clamped, so they get the height at the border; an invalid grid gives the
// origin's height.
float HeightGrid::Sample(float wx, float wz) const {
  if (!valid()) return origin.y;
  float gx = rt::Clamp((wx - origin.x) / sizeX * static_cast<float>(resolution - 1), 0.0f,
                       static_cast<float>(resolution - 1));
  float gz = rt::Clamp((wz - origin.z) / sizeZ * static_cast<float>(resolution - 1), 0.0f,
                       static_cast<float>(resolution - 1));
  // Stops at resolution - 2 so that x0 + 1 is still a sample: on the far edge of a 5-sample grid
  // gx is 4, x0 is 3 and fx is 1.
  int x0 = std::min(static_cast<int>(gx), resolution - 2), z0 = std::min(static_cast<int>(gz), resolution - 2);
  float fx = gx - static_cast<float>(x0), fz = gz - static_cast<float>(z0);
  float a = At(x0, z0), b = At(x0 + 1, z0), c = At(x0, z0 + 1), d = At(x0 + 1, z0 + 1);
  // Same split as the collider: the diagonal from (x+1, z) to (x, z+1).
  if (fx + fz <= 1) return a + (b - a) * fx + (c - a) * fz;
  // Measured back from corner d. Both formulas agree on the diagonal, so the surface has no crack
  // there. With fx = fz = 0.75 the weights are 0.5 for d and 0.25 each for c and b.
  return d + (c - d) * (1 - fx) + (b - d) * (1 - fz);
}

// Writes two triangles per step-sized square for the cells from x0, z0 up to but not including x1,
// z1. Tiles that meet at the same index therefore share an edge without repeating a cell, provided
// their size is a multiple of the step. The upper ends are clamped to the grid; x0 and z0 must not
// be negative.
void BuildTerrain(const HeightGrid& g, const TerrainStyle& style, int x0, int z0, int x1, int z1, MeshData& out) {
  if (!g.valid()) return;
  const int cells = g.resolution - 1;
  const int step = std::max(1, style.step);
  x1 = std::min(x1, cells);
  z1 = std::min(z1, cells);
  const float dx = g.sizeX / static_cast<float>(cells), dz = g.sizeZ / static_cast<float>(cells);
  MeshBuilder b(out);
  auto P = [&](int x, int z) {
    // A last square that would reach past the grid is made narrower: with 10 cells and step 4 it
    // runs from 8 to 10.
    x = std::min(x, cells);
    z = std::min(z, cells);
    return Vec3{g.origin.x + static_cast<float>(x) * dx, g.At(x, z), g.origin.z + static_cast<float>(z) * dz};
  };
  auto wet = [&](int x, int z) {
    // The optional array has one level per height sample, row by row in z; without it a single
    // level holds everywhere.
    if (!style.waterLevels) return style.waterLevel;
    x = std::min(x, cells);
    z = std::min(z, cells);
    return style.waterLevels[z * g.resolution + x];
  };
  // Colours belong to the samples, so neighbouring triangles share corners
  // (and the renderer stores each corner once); the faceted look comes from
  // the lighting.
  auto color = [&](int x, int z) {
    x = std::min(x, cells);
    z = std::min(z, cells);
    // At the border one neighbour is the sample itself and the difference spans one cell instead
    // of two, which dividing by xr - xl accounts for.
    const int xl = std::max(x - 1, 0), xr = std::min(x + 1, cells), zd = std::max(z - 1, 0), zu = std::min(z + 1, cells);
    // The slope comes from the adjacent samples whatever the step is, so tiles of different step
    // give a shared sample the same colour.
    float gx = (g.At(xr, z) - g.At(xl, z)) / (dx * static_cast<float>(xr - xl));
    float gz = (g.At(x, zu) - g.At(x, zd)) / (dz * static_cast<float>(zu - zd));
    float slope = std::atan(std::sqrt(gx * gx + gz * gz)) * rt::kRad2Deg;
    float level = wet(x, z);
    // A level at or below kDryLevel means no water at this sample. The search keeps the highest
    // level among the sample and eight points three samples away.
    if (style.waterLevels && level <= kDryLevel) {
      // The nearest water within a few samples colours the shore.
      for (int k = -3; k <= 3; k += 3)
        for (int m = -3; m <= 3; m += 3) level = std::max(level, wet(std::clamp(x + k, 0, cells), std::clamp(z + m, 0, cells)));
    }
    return GroundColor(P(x, z), slope, level);
  };
  for (int z = z0; z < z1; z += step)
    for (int x = x0; x < x1; x += step) {
      // The shared diagonal from p10 to p01 is the one HeightGrid::Sample uses, so at step 1
      // things placed by Sample stand exactly on the drawn ground.
      Vec3 p00 = P(x, z), p10 = P(x + step, z), p01 = P(x, z + step), p11 = P(x + step, z + step);
      Rgba8 c00 = color(x, z), c10 = color(x + step, z), c01 = color(x, z + step), c11 = color(x + step, z + step);
      // Upward faces, clockwise seen from above.
      b.Shaded(p00, p01, p10, c00, c01, c10);
      b.Shaded(p10, p01, p11, c10, c01, c11);
    }
}

// Draws a water sheet over each cell with at least one wet corner. The vertices are white with an
// upward normal, and their alpha carries the water depth.
void BuildWater(const HeightGrid& g, const float* levels, int x0, int z0, int x1, int z1, MeshData& out) {
  if (!g.valid() || !levels) return;
  const int cells = g.resolution - 1;
  x1 = std::min(x1, cells);
  z1 = std::min(z1, cells);
  const float dx = g.sizeX / static_cast<float>(cells), dz = g.sizeZ / static_cast<float>(cells);
  auto level = [&](int x, int z) { return levels[z * g.resolution + x]; };
  for (int z = z0; z < z1; ++z)
    for (int x = x0; x < x1; ++x) {
      const int cx[4] = {x, x + 1, x, x + 1}, cz[4] = {z, z, z + 1, z + 1};
      float lv[4];
      float any = kDryLevel;
      for (int k = 0; k < 4; ++k) {
        lv[k] = level(cx[k], cz[k]);
        any = std::max(any, lv[k]);
      }
      // The highest corner level stays at kDryLevel when all four corners are dry.
      if (any <= kDryLevel) continue;
      // Dry corners take the wet neighbours' level so the sheet meets the bank.
      Vec3 p[4];
      uint8_t depth[4];
      for (int k = 0; k < 4; ++k) {
        // With levels 5, 5, 6 and one dry corner, the dry corner is drawn at 6.
        float l = lv[k] > kDryLevel ? lv[k] : any;
        float ground = g.At(cx[k], cz[k]);
        p[k] = {g.origin.x + static_cast<float>(cx[k]) * dx, l, g.origin.z + static_cast<float>(cz[k]) * dz};
        // Ground above the sheet gives a negative depth and clamps to 0; a depth of 1.25 gives
        // 127, and 2.5 or more gives 255.
        depth[k] = static_cast<uint8_t>(rt::Clamp01((l - ground) / 2.5f) * 255);
      }
      auto push = [&](int k) { out.vertices.push_back({p[k].x, p[k].y, p[k].z, 0, 1, 0, Rgb(255, 255, 255, depth[k]), 0}); };
      // Corner 1 is one step along x, corner 2 one step along z and corner 3 both, so these orders
      // wind clockwise from above like the terrain.
      push(0); push(2); push(1);
      push(1); push(2); push(3);
    }
}

// Covers the grid's whole area with `cells` by `cells` squares at one level, independent of the
// grid's resolution, and leaves out squares whose probed ground all lies clear of the water.
void BuildFlatWater(const HeightGrid& g, float level, int cells, MeshData& out) {
  if (!g.valid() || cells < 1) return;
  const float dx = g.sizeX / static_cast<float>(cells), dz = g.sizeZ / static_cast<float>(cells);
  for (int z = 0; z < cells; ++z)
    for (int x = 0; x < cells; ++x) {
      float x0 = g.origin.x + static_cast<float>(x) * dx, z0 = g.origin.z + static_cast<float>(z) * dz;
      float lowest = 1e9f;
      // Probes a 3 by 3 pattern over the square: k = 5 is column 2, row 1, the middle of its far x
      // edge.
      for (int k = 0; k < 9; ++k)
        lowest = std::min(lowest, g.Sample(x0 + dx * 0.5f * static_cast<float>(k % 3),
                                           z0 + dz * 0.5f * static_cast<float>(k / 3)));
      // The 0.3 margin keeps squares whose ground lies just above the level, so the sheet runs on
      // into the bank.
      if (lowest > level + 0.3f) continue;
      auto V = [&](float wx, float wz) {
        uint8_t depth = static_cast<uint8_t>(rt::Clamp01((level - g.Sample(wx, wz)) / 2.5f) * 255);
        return Vertex{wx, level, wz, 0, 1, 0, Rgb(255, 255, 255, depth), 0};
      };
      Vertex a = V(x0, z0), bb = V(x0 + dx, z0), c = V(x0, z0 + dz), d = V(x0 + dx, z0 + dz);
      out.vertices.insert(out.vertices.end(), {a, c, bb, bb, c, d});
    }
}

// Shapes are laid out around the trunk's foot, and at() turns them by yaw and moves them into
// place. The simple form returns before the first random draw, so the seed matters for the
// detailed form alone.
void AddTree(MeshBuilder& b, const TreeDesc& t, uint32_t seed, bool detailed) {
  Rand r(seed);
  if (!detailed) {
    // Far away: a trunk and one crown, the same silhouette at a tenth of the cost.
    const Vec3 g = t.position;
    b.SetBone(0);
    b.SetColor(t.baobab ? Rgb(150, 126, 104) : Rgb(92, 72, 54));
    // Begins 0.3 below the ground, so no gap shows under the trunk on a slope.
    b.Tube(g + Vec3{0, -0.3f, 0}, g + Vec3{0, t.trunkHeight, 0}, t.trunkRadius * (t.baobab ? 1.1f : 1.0f),
           t.trunkRadius * 0.7f, 4);
    b.SetColor(t.baobab ? Rgb(98, 128, 60) : Rgb(98, 128, 52));
    float crownY = t.baobab ? t.height - 0.8f : t.height - 0.4f;
    // 28 triangles in all: 16 for the 4-sided trunk with both caps, 12 for this crown.
    b.Ellipsoid(g + Vec3{0, crownY, 0}, {t.canopyRadius * 0.95f, t.baobab ? 1.2f : 0.75f, t.canopyRadius * 0.95f},
                Quat::Euler(0, t.yaw, 0), 2, 6);
    return;
  }
  const Quat q = Quat::Euler(0, t.yaw, 0);
  const Vec3 g = t.position;
  auto at = [&](Vec3 local) { return g + q * local; };
  const Rgba8 bark = t.baobab ? Rgb(150, 126, 104) : Rgb(92, 72, 54);
  if (t.baobab) {
    // A fat bottle trunk with stubby branches and small tufts of leaves.
    b.SetBone(0);
    b.SetColor(bark);
    float tr = t.trunkRadius;
    b.Tube(at({0, -0.5f, 0}), at({0, t.trunkHeight * 0.55f, 0}), tr * 1.05f, tr * 1.15f, 9);
    // Starts with the radius the lower piece ended on, so the two join without a ledge.
    b.Tube(at({0, t.trunkHeight * 0.55f, 0}), at({0, t.trunkHeight, 0}), tr * 1.15f, tr * 0.6f, 9);
    for (int i = 0; i < 7; ++i) {
      // Steps of 0.9 radians plus up to 0.4 of jitter: branch 3 points somewhere from 2.7 to 3.1.
      float a = static_cast<float>(i) * 0.9f + r.Range(0, 0.4f);
      float reach = t.canopyRadius * r.Range(0.55f, 0.9f);
      Vec3 tip{std::cos(a) * reach, t.height - r.Range(0, 1.5f), std::sin(a) * reach};
      // The previous tuft left bone 1 and green behind, so each branch sets both back.
      b.SetBone(0);
      b.SetColor(bark);
      b.Tube(at({0, t.trunkHeight - 0.3f, 0}), at(tip), tr * 0.28f, tr * 0.1f, 5);
      b.SetBone(1);
      b.SetColor(Shade(Rgb(98, 128, 60), r.Range(0.85f, 1.1f)));
      b.Ellipsoid(at(tip + Vec3{0, 0.3f, 0}), {1.6f, 0.8f, 1.6f}, Quat::Euler(0, r.Range(0, 90), 0), 3, 6);
    }
    return;
  }
  // Acacia: a leaning trunk forking into branches under a flat umbrella crown.
  Vec3 lean{r.Range(-0.1f, 0.1f) * t.trunkHeight, 0, r.Range(-0.1f, 0.1f) * t.trunkHeight};
  Vec3 fork = Vec3{0, t.trunkHeight, 0} + lean;
  b.SetBone(0);
  b.SetColor(bark);
  b.Tube(at({0, -0.3f, 0}), at(fork), t.trunkRadius, t.trunkRadius * 0.7f, 6);
  const float crownY = t.height - 0.6f;
  // Gives 3 or 4 branches, since Next() stays below 1.
  int branches = 3 + static_cast<int>(r.Next() * 2);
  for (int i = 0; i < branches; ++i) {
    float a = static_cast<float>(i) * 6.283f / static_cast<float>(branches) + r.Range(0, 0.5f);
    Vec3 tip{std::cos(a) * t.canopyRadius * 0.55f, crownY - 0.2f, std::sin(a) * t.canopyRadius * 0.55f};
    b.Tube(at(fork), at(tip), t.trunkRadius * 0.55f, t.trunkRadius * 0.25f, 5);
  }
  b.SetBone(1);  // the crown sways a little
  const int lobes = 4;
  for (int i = 0; i < lobes; ++i) {
    float a = static_cast<float>(i) * 6.283f / lobes + r.Range(0, 0.6f);
    float d = t.canopyRadius * r.Range(0.3f, 0.5f);
    Vec3 c{std::cos(a) * d, crownY + r.Range(-0.1f, 0.3f), std::sin(a) * d};
    // Offset and radius together reach at most 0.5 + 0.7 = 1.2 canopy radii from the crown's axis.
    float rad = t.canopyRadius * r.Range(0.55f, 0.7f);
    b.SetColor(Shade(Rgb(102, 132, 54), r.Range(0.85f, 1.12f)));
    b.Ellipsoid(at(c), {rad, r.Range(0.45f, 0.7f), rad}, Quat::Euler(0, r.Range(0, 90), 0), 3, 7);
  }
  b.SetColor(Shade(Rgb(86, 116, 46), 1.0f));
  b.Ellipsoid(at({0, crownY + 0.35f, 0}), {t.canopyRadius * 0.6f, 0.55f, t.canopyRadius * 0.6f}, Quat::Identity(), 3, 7);
  // Leaves the builder on the still bone, so shapes added next don't sway.
  b.SetBone(0);
}

// Overlaps 3 to 5 ellipsoids of one base colour at varied brightness, with sizes and offsets that
// scale with the radius. The simple form is one ellipsoid on bone 0, so it stands still and
// doesn't depend on the seed.
void AddBush(MeshBuilder& b, const BushDesc& d, uint32_t seed, bool detailed) {
  Rand r(seed);
  if (!detailed) {
    b.SetBone(0);
    b.SetColor(Rgb(92, 116, 52));
    b.Ellipsoid(d.position + Vec3{0, d.radius * 0.45f, 0}, {d.radius * 0.9f, d.radius * 0.6f, d.radius * 0.9f},
                Quat::Euler(0, d.yaw, 0), 2, 5);
    return;
  }
  const Quat q = Quat::Euler(0, d.yaw, 0);
  b.SetBone(1);
  // Drawn once per bush, so all its blobs share the tint; about three in ten get the yellower one.
  Rgba8 base = r.Next() < 0.3f ? Rgb(126, 124, 54) : Rgb(86, 118, 50);
  int n = 3 + static_cast<int>(r.Next() * 3);
  for (int i = 0; i < n; ++i) {
    Vec3 c{r.Range(-0.5f, 0.5f) * d.radius, r.Range(0.35f, 0.6f) * d.radius, r.Range(-0.5f, 0.5f) * d.radius};
    b.SetColor(Shade(base, r.Range(0.85f, 1.15f)));
    b.Ellipsoid(d.position + q * c, Vec3{r.Range(0.5f, 0.75f), r.Range(0.4f, 0.6f), r.Range(0.5f, 0.75f)} * d.radius,
                Quat::Euler(0, r.Range(0, 90), 0), 3, 6);
  }
  // Sometimes a few red berries.
  if (r.Next() < 0.35f) {
    b.SetColor(Rgb(200, 60, 40));
    for (int i = 0; i < 5; ++i)
      b.Ellipsoid(d.position + q * Vec3{r.Range(-0.6f, 0.6f) * d.radius, r.Range(0.5f, 0.9f) * d.radius,
                                        r.Range(-0.6f, 0.6f) * d.radius},
                  {0.08f, 0.08f, 0.08f}, Quat::Identity(), 2, 4);
  }
  b.SetBone(0);
}

void AddRock(MeshBuilder& b, const RockDesc& rk, uint32_t seed) {
  Rand r(seed);
  b.SetBone(0);
  Rgba8 base = Shade(Rgb(146, 134, 120), r.Range(0.85f, 1.08f));
  // A faceted lump that fills the rock's box (it is stood on), a little lichen on top.
  b.SetColor(base);
  // Multiplied on the right, the random yaw turns the lump in the rock's own frame, before the
  // rock's rotation applies.
  b.Ellipsoid(rk.position, rk.size * 0.58f, rk.rotation * Quat::Euler(0, r.Range(0, 60), 0), 3, 6);
  b.SetColor(Shade(base, 0.9f));
  // Box takes half extents, so 0.47 of a 2-unit side makes a box 1.88 wide.
  b.Box(rk.position + rk.rotation * Vec3{0, -rk.size.y * 0.15f, 0}, rk.size * 0.47f, rk.rotation);
  b.SetColor(Mix(base, Rgb(150, 160, 90), 0.35f));
  b.Ellipsoid(rk.position + rk.rotation * Vec3{0, rk.size.y * 0.38f, 0}, {rk.size.x * 0.38f, rk.size.y * 0.16f, rk.size.z * 0.38f},
              rk.rotation, 2, 6);
}

// Scatters tufts over a disc and keeps those inside the rectangle from lo to hi, so a patch can be
// split over several tiles. Each tile replays the same random sequence, and the half-open test
// gives a tuft on a shared border to one tile.
void AddGrassPatch(MeshBuilder& b, const HeightGrid& g, const float* levels, const GrassDesc& gp, rt::Vec2 lo,
                   rt::Vec2 hi, int every) {
  Rand r(gp.seed * 2654435761u + 17);
  const float area = 3.14159f * gp.radius * gp.radius;
  // Radius 10 and density 1 give 314 / 12, so 26 tufts; large patches stop at 400.
  const int tufts = std::min(400, static_cast<int>(area * gp.density / 12.0f));
  for (int i = 0; i < tufts; ++i) {
    // The square root spreads tufts evenly. A plain Next() would crowd the centre, because half
    // the radius holds a quarter of the area.
    float a = r.Next() * 6.2832f, d = std::sqrt(r.Next()) * gp.radius;
    float x = gp.center.x + std::cos(a) * d, z = gp.center.z + std::sin(a) * d;
    float scale = gp.height * r.Range(0.8f, 1.5f);
    uint32_t s = gp.seed + static_cast<uint32_t>(i) * 7919u;
    // Skipping comes after this tuft's draws, so a skipped tuft uses up as many random numbers as
    // a kept one and the others stay where they are.
    if (x < lo.x || x >= hi.x || z < lo.y || z >= hi.y) continue;
    // Thins by index, so the sparse version is a subset of the full one and no tuft changes place.
    if (every > 1 && i % every != 0) continue;
    if (levels && g.valid()) {
      // Wetness is read at the nearest sample, clamped to the grid, and not interpolated.
      int ix = static_cast<int>(std::lround((x - g.origin.x) / g.sizeX * static_cast<float>(g.resolution - 1)));
      int iz = static_cast<int>(std::lround((z - g.origin.z) / g.sizeZ * static_cast<float>(g.resolution - 1)));
      ix = std::clamp(ix, 0, g.resolution - 1);
      iz = std::clamp(iz, 0, g.resolution - 1);
      if (levels[iz * g.resolution + ix] > kDryLevel) continue;
    }
    // Fewer tufts stand a little larger, so a far field keeps its cover.
    const float thin = every > 1 ? std::sqrt(static_cast<float>(every)) * 0.92f : 1.0f;
    // Blades in AddProp are 0.45 to 0.85 high, so dividing by the middle, 0.65, makes scale
    // roughly the blade height. With every = 4, thin is 2 * 0.92 = 1.84.
    AddProp(b, PropKind::Grass, {x, g.Sample(x, z), z}, scale * thin / 0.65f, s);
  }
}

// Builds one prop at g. Points go through at(), which applies the scale s, but radii don't, so
// each one is multiplied by s on its own; without that it would keep its size while the prop grew.
void AddProp(MeshBuilder& b, PropKind kind, Vec3 g, float s, uint32_t seed) {
  Rand r(seed);
  const float yaw = r.Range(0, 360);
  const Quat q = Quat::Euler(0, yaw, 0);
  auto at = [&](Vec3 local) { return g + q * (local * s); };
  switch (kind) {
    case PropKind::Acacia: {
      // A leaning trunk, two or three branches and the flat umbrella crown.
      float h = r.Range(3.8f, 5.2f);
      Vec3 lean{r.Range(-0.4f, 0.4f), 0, r.Range(-0.4f, 0.4f)};
      b.SetBone(0);
      b.SetColor(Rgb(96, 74, 56));
      Vec3 top = Vec3{0, h, 0} + lean;
      b.Tube(at({0, -0.2f, 0}), at(top * 0.55f), 0.2f * s, 0.15f * s, 6);
      for (int i = 0; i < 3; ++i) {
        float a = static_cast<float>(i) * 2.1f + r.Range(0, 0.6f);
        Vec3 tip = top + Vec3{std::cos(a) * 1.3f, r.Range(-0.2f, 0.3f), std::sin(a) * 1.3f};
        b.Tube(at(top * 0.55f), at(tip), 0.13f * s, 0.06f * s, 5);
      }
      b.SetBone(1);  // leaves sway
      for (int i = 0; i < 4; ++i) {
        float a = static_cast<float>(i) * 1.57f + r.Range(0, 0.5f);
        Vec3 c = top + Vec3{std::cos(a) * r.Range(0.6f, 1.3f), r.Range(0.1f, 0.4f), std::sin(a) * r.Range(0.6f, 1.3f)};
        b.SetColor(Shade(Rgb(104, 132, 56), r.Range(0.85f, 1.1f)));
        b.Ellipsoid(at(c), Vec3{r.Range(1.4f, 2.0f), r.Range(0.35f, 0.5f), r.Range(1.4f, 2.0f)} * s,
                    Quat::Euler(0, r.Range(0, 90), 0), 3, 7);
      }
      break;
    }
    case PropKind::Baobab: {
      float h = r.Range(4.5f, 6.0f);
      b.SetBone(0);
      b.SetColor(Rgb(150, 126, 104));
      b.Tube(at({0, -0.3f, 0}), at({0, h, 0}), 1.1f * s, 0.75f * s, 8);
      for (int i = 0; i < 5; ++i) {
        float a = static_cast<float>(i) * 1.25f + r.Range(0, 0.4f);
        Vec3 tip{std::cos(a) * 1.6f, h + r.Range(0.8f, 1.5f), std::sin(a) * 1.6f};
        b.Tube(at({0, h - 0.2f, 0}), at(tip), 0.3f * s, 0.12f * s, 5);
        b.SetBone(1);
        b.SetColor(Shade(Rgb(96, 128, 60), r.Range(0.85f, 1.1f)));
        b.Ellipsoid(at(tip + Vec3{0, 0.2f, 0}), Vec3{0.9f, 0.5f, 0.9f} * s, Quat::Identity(), 3, 6);
        // Back to the still bone and bark, because the next pass begins with a branch.
        b.SetBone(0);
        b.SetColor(Rgb(150, 126, 104));
      }
      break;
    }
    case PropKind::Bush: {
      b.SetBone(1);
      int n = 3 + static_cast<int>(r.Next() * 3);
      Rgba8 base = r.Next() < 0.3f ? Rgb(122, 120, 52) : Rgb(88, 118, 52);
      for (int i = 0; i < n; ++i) {
        Vec3 c{r.Range(-0.6f, 0.6f), r.Range(0.35f, 0.7f), r.Range(-0.6f, 0.6f)};
        b.SetColor(Shade(base, r.Range(0.85f, 1.15f)));
        b.Ellipsoid(at(c), Vec3{r.Range(0.55f, 0.9f), r.Range(0.45f, 0.7f), r.Range(0.55f, 0.9f)} * s,
                    Quat::Euler(0, r.Range(0, 90), 0), 3, 6);
      }
      break;
    }
    case PropKind::Rock: {
      b.SetBone(0);
      Rgba8 base = Shade(Rgb(140, 130, 118), r.Range(0.85f, 1.1f));
      int n = 1 + static_cast<int>(r.Next() * 3);
      for (int i = 0; i < n; ++i) {
        // Multiplying by i keeps the first stone on the centre line and lets the third stray up to
        // 1 unit each way before scaling.
        Vec3 c{r.Range(-0.5f, 0.5f) * static_cast<float>(i), r.Range(0.2f, 0.4f), r.Range(-0.5f, 0.5f) * static_cast<float>(i)};
        b.SetColor(Shade(base, r.Range(0.9f, 1.1f)));
        b.Ellipsoid(at(c), Vec3{r.Range(0.6f, 1.2f), r.Range(0.4f, 0.8f), r.Range(0.6f, 1.1f)} * s,
                    Quat::Euler(r.Range(-15, 15), r.Range(0, 90), r.Range(-15, 15)), 3, 5);
      }
      break;
    }
    case PropKind::Grass: {
      // A tuft of blades; tips sway.
      int n = 4 + static_cast<int>(r.Next() * 3);
      for (int i = 0; i < n; ++i) {
        float a = r.Range(0, 6.283f), lean = r.Range(0.1f, 0.35f), h = r.Range(0.45f, 0.85f);
        Vec3 base{std::cos(a) * 0.12f, 0, std::sin(a) * 0.12f};
        Vec3 tip = base + Vec3{std::cos(a) * lean, h, std::sin(a) * lean};
        // At right angles to the lean; taken off and added to the base it makes a blade 0.12 wide
        // before scaling.
        Vec3 side{-std::sin(a) * 0.06f, 0, std::cos(a) * 0.06f};
        b.SetColor(Shade(r.Next() < 0.5f ? Rgb(198, 176, 96) : Rgb(160, 160, 78), r.Range(0.85f, 1.1f)));
        // The base stays planted (bone 0) while the tip moves (bone 1).
        Vec3 p0 = at(base - side), p1 = at(base + side), pt = at(tip);
        // One side only: grass is drawn without back-face culling.
        b.Blade(p0, pt, p1, 0.0f, 1.0f, 0.0f);
      }
      break;
    }
    case PropKind::Reeds: {
      int n = 6 + static_cast<int>(r.Next() * 5);
      b.SetBone(1);
      for (int i = 0; i < n; ++i) {
        Vec3 base{r.Range(-0.5f, 0.5f), -0.1f, r.Range(-0.5f, 0.5f)};
        Vec3 tip = base + Vec3{r.Range(-0.15f, 0.15f), r.Range(1.0f, 1.6f), r.Range(-0.15f, 0.15f)};
        b.SetColor(Shade(Rgb(96, 130, 64), r.Range(0.85f, 1.1f)));
        // With radius 0 at the tip, one of the two triangles per side collapses and is dropped,
        // leaving 6 per reed with the bottom cap.
        b.Tube(at(base), at(tip), 0.025f * s, 0.0f, 3);
      }
      break;
    }
    case PropKind::Log: {
      b.SetBone(0);
      b.SetColor(Rgb(110, 86, 62));
      b.Tube(at({-1.2f, 0.25f, 0}), at({1.2f, 0.3f, 0.1f}), 0.28f * s, 0.24f * s, 6);
      break;
    }
  }
  b.SetBone(0);
}

// Tries random spots over the whole grid and keeps those above the water, inside a clump and not
// steep. Density therefore sets the tries per 100 square units, an upper limit on the tufts: a 200
// by 200 grid at density 2 makes 800 tries.
void ScatterGrass(const HeightGrid& g, float waterLevel, float density, uint32_t seed, MeshData& out) {
  if (!g.valid()) return;
  Rand r(seed);
  MeshBuilder b(out);
  const int count = static_cast<int>(g.sizeX * g.sizeZ / 100.0f * density);
  for (int i = 0; i < count; ++i) {
    float x = g.origin.x + r.Next() * g.sizeX, z = g.origin.z + r.Next() * g.sizeZ;
    float y = g.Sample(x, z);
    if (y < waterLevel + 0.4f) continue;
    // Clumps: keep tufts where a slow noise says so.
    if (ValueNoise(x * 0.06f, z * 0.06f) < 0.35f) continue;
    float hx = g.Sample(x + 1, z) - y, hz = g.Sample(x, z + 1) - y;
    // Squared rise over one unit along x and z: 0.5 means a slope of 0.71, about 35 degrees.
    if (hx * hx + hz * hz > 0.5f) continue;  // steep
    // The size is drawn for kept tufts alone, so changing a filter above also moves the tufts that
    // come after the first one affected.
    AddProp(b, PropKind::Grass, {x, y, z}, r.Range(0.8f, 1.3f), seed + static_cast<uint32_t>(i) * 7919u);
  }
}

}  // namespace app
