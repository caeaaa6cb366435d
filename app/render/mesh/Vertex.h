#pragma once
// The one vertex layout of the 3D renderer: position, normal, colour and the
// index of the rigid bone the vertex rides on (0 for static meshes).
#include <cstdint>

#include "math/Vec.h"

namespace app {

struct Rgba8 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Rgba8&) const = default;
};

constexpr Rgba8 Rgb(int r, int g, int b, int a = 255) {
  return {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), static_cast<uint8_t>(a)};
}
Rgba8 ToRgba8(const rt::Color& c);
// Multiplies the colour channels by `f` (clamped), keeps alpha.
Rgba8 Shade(Rgba8 c, float f);
Rgba8 Mix(Rgba8 a, Rgba8 b, float t);

struct Vertex {
  float px, py, pz;
  float nx, ny, nz;
  Rgba8 color;
  float bone;
};

}  // namespace app
