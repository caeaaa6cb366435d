/*
 * Draws a lion into a pixel buffer with a small software rasterizer. The model is posed through
 * its bones, a camera is placed relative to the posed head, and a backdrop is painted. The
 * triangles are then projected, flat-lit and depth-tested over it at twice the output size. A last
 * pass averages the samples, darkens the edges and writes rounded-corner alpha. The mesh must be a
 * plain triangle list whose vertices are in bone space.
 */
#include "render/creatures/CreaturePortrait.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "math/MathUtil.h"
#include "render/creatures/CreaturePose.h"

namespace app {

using rt::Vec3;

namespace {

constexpr int kSuper = 2;  // samples per pixel side

// Uses floor, so negative input wraps upward as well: -0.25 gives 0.75.
float Fract(float v) { return v - std::floor(v); }
// The same cell gives the same value, so spots stay put from one pixel and one render to the next.
float Hash(Vec3 c) { return Fract(std::sin(rt::Dot(c, {127.1f, 311.7f, 74.7f})) * 43758.5453f); }

// The coat pattern the shader draws, for one point in its bone's space.
bool PatternAt(const CoatInfo& coat, Vec3 local, float mark) {
  // A larger scale makes finer marks: stripes repeat once per unit of p, so a scale of 4 puts them
  // 0.25 apart on the body.
  const Vec3 p = local * coat.scale;
  if (coat.pattern == CoatPattern::Stripes) {
    // The mark is the vertex alpha over 255. kPatternAlong gives 0.78 and bands along z;
    // kPatternAround gives 0.59 and bands along y.
    const float along = mark > 0.7f ? p.z + 0.3f * p.y : p.y + 0.15f * p.x;
    const float wob = std::sin(p.y * 3.1f + p.x * 2.3f) * 0.12f;
    // The threshold just above zero makes the stripes slightly narrower than the gaps, about 47
    // percent of the period.
    return std::sin((along + wob) * 6.2832f) > 0.1f;
  }
  // Bends space by up to 0.3 on each axis before it is cut into unit cells, which hides the
  // regular grid.
  const Vec3 q = p + Vec3{std::sin(p.y * 2.1f + p.z), std::sin(p.z * 2.1f + p.x), std::sin(p.x * 2.1f + p.y)} * 0.3f;
  const Vec3 cell{std::floor(q.x), std::floor(q.y), std::floor(q.z)};
  const Vec3 f = q - cell;
  if (coat.pattern == CoatPattern::Spots) {
    // The centre is jittered to between 0.25 and 0.75 on each axis, and the radius below varies
    // from 0.22 to 0.32.
    const Vec3 c = Vec3{0.5f, 0.5f, 0.5f} +
                   (Vec3{Hash(cell), Hash(cell + Vec3{7.1f, 7.1f, 7.1f}), Hash(cell + Vec3{3.3f, 3.3f, 3.3f})} -
                    Vec3{0.5f, 0.5f, 0.5f}) *
                       0.5f;
    return (f - c).Length() < 0.22f + 0.1f * Hash(cell + Vec3{1.7f, 1.7f, 1.7f});
  }
  return false;
}

struct Corner {
  float x, y, z;  // screen pixels (supersampled) and view depth
  Vec3 local;
};

}  // namespace

Portrait RenderLionPortrait(const CreatureModel& lion, int width, int height) {
  Portrait out;
  // Small requests are raised to 8 pixels, so the result can be larger than asked; its own width
  // and height are the ones that match the buffer.
  out.width = std::max(width, 8);
  out.height = std::max(height, 8);
  const int W = out.width * kSuper, H = out.height * kSuper;

  // A proud pose: head up a little and turned toward the viewer.
  CreaturePose pose;
  pose.euler[kNeck] = {-6, -10, 0};
  pose.euler[kHead] = {4, -8, 0};
  pose.euler[kJaw] = {4, 0, 0};
  std::array<Mat4, kBoneCount> bones;
  BoneMatrices(lion.rig, pose, bones);

  // Frame the head and shoulders, three-quarters from the front-left.
  const float k = std::max(lion.rig.height, 0.2f) / 1.2f;
  const Vec3 head = bones[kHead].TransformPoint(Vec3{0, 0.0f, 0.14f} * k);
  const Vec3 target = head + Vec3{0, -0.1f, -0.02f} * k;
  const float yaw = -32.0f * rt::kDeg2Rad;
  const Vec3 toEye{std::sin(yaw), 0.16f, std::cos(yaw)};
  const Vec3 eye = target + toEye.Normalized() * (2.5f * k);
  const Vec3 fwd = (target - eye).Normalized();
  const Vec3 right = rt::Cross(Vec3::Up(), fwd).Normalized();
  const Vec3 up = rt::Cross(fwd, right);
  // Half the view angle is 15 degrees, so the picture spans 30 degrees vertically and the focal
  // length is about 1.87 times H.
  const float focal = static_cast<float>(H) * 0.5f / std::tan(15.0f * rt::kDeg2Rad);

  // Backdrop: a warm evening sky with a low sun.
  std::vector<Vec3> color(static_cast<size_t>(W) * H);
  std::vector<float> depth(static_cast<size_t>(W) * H, 1e30f);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const float v = static_cast<float>(y) / static_cast<float>(H);
      const float u = static_cast<float>(x) / static_cast<float>(W);
      Vec3 top{0.98f, 0.8f, 0.45f}, bottom{0.55f, 0.3f, 0.14f};
      Vec3 c = top + (bottom - top) * v;
      // Falls from 1 at the sun's centre to 0 at a distance of 0.22. It is squared on use, so
      // halfway out the glow has a quarter of its strength.
      const float sun = std::max(0.0f, 1.0f - std::hypot(u - 0.72f, v - 0.28f) / 0.22f);
      c = c + Vec3{0.2f, 0.16f, 0.08f} * (sun * sun);
      color[static_cast<size_t>(y) * W + x] = c;
    }

  const Vec3 sun = Vec3{-0.5f, 0.75f, 0.45f}.Normalized();  // toward the light, world
  const CoatInfo& coat = lion.coat;
  const auto& verts = lion.mesh.vertices;
  for (size_t t = 0; t + 2 < verts.size(); t += 3) {
    Corner c[3];
    Vec3 world[3];
    bool behind = false;
    for (int i = 0; i < 3; ++i) {
      const Vertex& v = verts[t + static_cast<size_t>(i)];
      world[i] = bones[static_cast<int>(v.bone)].TransformPoint({v.px, v.py, v.pz});
      const Vec3 d = world[i] - eye;
      const float z = rt::Dot(d, fwd);
      // A triangle with a corner this close to the eye plane is dropped whole, not clipped. The
      // skip must come before the pixel bounds, since dividing by a tiny or zero depth gives
      // unusable coordinates.
      if (z < 0.05f) behind = true;
      c[i] = {static_cast<float>(W) * 0.5f + rt::Dot(d, right) / z * focal,
              static_cast<float>(H) * 0.5f - rt::Dot(d, up) / z * focal, z, {v.px, v.py, v.pz}};
    }
    if (behind) continue;
    Vec3 n = rt::Cross(world[1] - world[0], world[2] - world[0]);
    // A triangle with almost no area has no usable normal, so it is skipped before normalizing.
    if (n.SqrLength() < 1e-14f) continue;
    n = n.Normalized();
    const Vec3 mid = (world[0] + world[1] + world[2]) / 3.0f;
    if (rt::Dot(n, eye - mid) < 0) continue;  // faces away: hidden behind the front
    const Vertex& v0 = verts[t];
    // The first vertex supplies colour and mark for the whole triangle. Full alpha means no
    // pattern; 200 and 150 both fall below the 0.9 limit.
    const float mark = static_cast<float>(v0.color.a) / 255.0f;
    const bool patterned = coat.pattern != CoatPattern::None && mark < 0.9f;
    const Vec3 base{v0.color.r / 255.0f, v0.color.g / 255.0f, v0.color.b / 255.0f};
    const Vec3 patternBase{coat.color.r / 255.0f, coat.color.g / 255.0f, coat.color.b / 255.0f};
    const float diff = std::max(0.0f, rt::Dot(n, sun));
    // A weak light from the viewer, at most 0.25, keeps surfaces turned away from the sun
    // readable.
    const float fill = std::max(0.0f, rt::Dot(n, (eye - mid).Normalized())) * 0.25f;
    const float sky = rt::Dot(n, Vec3::Up()) * 0.5f + 0.5f;
    const Vec3 light = Vec3{0.4f, 0.34f, 0.26f} + (Vec3{0.5f, 0.53f, 0.58f} - Vec3{0.4f, 0.34f, 0.26f}) * sky +
                       Vec3{0.95f, 0.86f, 0.72f} * diff + Vec3{fill, fill, fill};

    const float area = (c[1].x - c[0].x) * (c[2].y - c[0].y) - (c[2].x - c[0].x) * (c[1].y - c[0].y);
    if (std::fabs(area) < 1e-6f) continue;
    // Clamping to the buffer keeps writes in range; a triangle wholly off screen gets an empty
    // loop.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({c[0].x, c[1].x, c[2].x}))));
    const int x1 = std::min(W - 1, static_cast<int>(std::ceil(std::max({c[0].x, c[1].x, c[2].x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({c[0].y, c[1].y, c[2].y}))));
    const int y1 = std::min(H - 1, static_cast<int>(std::ceil(std::max({c[0].y, c[1].y, c[2].y}))));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
        float w[3];
        for (int i = 0; i < 3; ++i) {
          const Corner& a = c[(i + 1) % 3];
          const Corner& b = c[(i + 2) % 3];
          // Dividing by the signed area makes the weights positive inside for either winding, and
          // they add up to 1.
          w[i] = ((b.x - a.x) * (py - a.y) - (px - a.x) * (b.y - a.y)) / area;
        }
        if (w[0] < 0 || w[1] < 0 || w[2] < 0) continue;
        // Perspective-correct depth and local position.
        const float iz = w[0] / c[0].z + w[1] / c[1].z + w[2] / c[2].z;
        // One over depth is what varies linearly on screen: halfway between depths 2 and 4 the
        // result is 2.67, not 3.
        const float z = 1.0f / iz;
        const size_t at = static_cast<size_t>(y) * W + x;
        if (z >= depth[at]) continue;
        depth[at] = z;
        Vec3 albedo = base;
        if (patterned) {
          // Uses the same correction, so the pattern does not slide across slanted faces.
          const Vec3 local = (c[0].local * (w[0] / c[0].z) + c[1].local * (w[1] / c[1].z) +
                              c[2].local * (w[2] / c[2].z)) * z;
          if (PatternAt(coat, local, mark)) albedo = patternBase;
        }
        color[at] = {albedo.x * light.x, albedo.y * light.y, albedo.z * light.z};
      }
  }

  // Down-sample, round the corners, and darken the edges a little.
  out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
  const float radius = static_cast<float>(out.width) * 0.1f;
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      Vec3 sum{};
      for (int sy = 0; sy < kSuper; ++sy)
        for (int sx = 0; sx < kSuper; ++sx) sum += color[static_cast<size_t>(y * kSuper + sy) * W + x * kSuper + sx];
      sum = sum / static_cast<float>(kSuper * kSuper);
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(out.width) - 0.5f;
      const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(out.height) - 0.5f;
      // Leaves the centre unchanged and takes about 17 percent off at the corners.
      sum = sum * (1.0f - 0.35f * (u * u + v * v));
      // Distance outside the rounded rectangle decides the alpha.
      const float fx = std::max(0.0f, std::fabs(static_cast<float>(x) + 0.5f - out.width * 0.5f) - (out.width * 0.5f - radius));
      const float fy = std::max(0.0f, std::fabs(static_cast<float>(y) + 0.5f - out.height * 0.5f) - (out.height * 0.5f - radius));
      // The half-pixel shift gives a soft edge one pixel wide. At 100 by 100 the radius is 10: the
      // middle of a side has distance 9.5 and stays opaque, while the corner pixel has 13.4 and
      // becomes clear.
      const float alpha = rt::Clamp01(radius - std::hypot(fx, fy) + 0.5f);
      uint8_t* px = &out.rgba[(static_cast<size_t>(y) * out.width + x) * 4];
      // Light can push a colour above 1, so it is clamped before the conversion to a byte.
      px[0] = static_cast<uint8_t>(std::lround(rt::Clamp01(sum.x) * 255.0f));
      px[1] = static_cast<uint8_t>(std::lround(rt::Clamp01(sum.y) * 255.0f));
      px[2] = static_cast<uint8_t>(std::lround(rt::Clamp01(sum.z) * 255.0f));
      px[3] = static_cast<uint8_t>(std::lround(alpha * 255.0f));
    }
  return out;
}

}  // namespace app
