#pragma once
// Column-major 4x4 matrices for the renderer (the runtime's math has none).
#include "math/Quat.h"
#include "math/Vec.h"

namespace app {

struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Mat4 Identity() { return {}; }
  static Mat4 Translate(rt::Vec3 t);
  static Mat4 Scale(rt::Vec3 s);
  static Mat4 Rotate(const rt::Quat& q);
  static Mat4 TRS(rt::Vec3 t, const rt::Quat& q, rt::Vec3 s);
  // Right-handed view looking down -Z in eye space; the world is left-handed
  // (+Z forward), so the view flips Z.
  static Mat4 LookAt(rt::Vec3 eye, rt::Vec3 target, rt::Vec3 up);
  // View matrix from a camera pose (position, rotation with +Z forward).
  static Mat4 View(rt::Vec3 position, const rt::Quat& rotation);
  static Mat4 Perspective(float fovYDeg, float aspect, float nearZ, float farZ);
  static Mat4 Ortho(float left, float right, float bottom, float top, float nearZ, float farZ);

  Mat4 operator*(const Mat4& o) const;
  rt::Vec3 TransformPoint(rt::Vec3 p) const;
  rt::Vec3 TransformDir(rt::Vec3 d) const;
  // x, y, z, w of m * (p, 1).
  rt::Vec4 Transform4(rt::Vec3 p) const;
  rt::Vec3 Translation() const { return {m[12], m[13], m[14]}; }
  Mat4 Inverse() const;
  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
};

}  // namespace app
