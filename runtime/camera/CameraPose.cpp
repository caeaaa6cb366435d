/*
 * Supplies the arithmetic of camera blends: BlendWeight turns progress into a weight by style, and
 * BlendPoses applies that weight to position, rotation and field of view.
 */
#include "camera/CameraPose.h"

#include "math/MathUtil.h"

namespace rt {

const char* BlendStyleName(BlendStyle s) {
  switch (s) {
    case BlendStyle::Cut: return "Cut";
    case BlendStyle::Linear: return "Linear";
    case BlendStyle::EaseInOut: return "EaseInOut";
  }
  return "?";
}

float BlendWeight(BlendStyle style, float t) {
  t = Clamp01(t);
  switch (style) {
    case BlendStyle::Cut: return 1.0f;
    case BlendStyle::Linear: return t;
    // Smoothstep, with zero slope at both ends so the move starts and stops gently: t = 0.25 gives
    // 0.0625 * 2.5 = 0.15625.
    case BlendStyle::EaseInOut: return t * t * (3.0f - 2.0f * t);
  }
  return t;
}

CameraPose BlendPoses(const CameraPose& from, const CameraPose& to, float weight) {
  CameraPose p;
  p.position = rt::Lerp(from.position, to.position, weight);
  p.rotation = Slerp(from.rotation, to.rotation, weight);
  p.fieldOfView = LerpUnclamped(from.fieldOfView, to.fieldOfView, weight);
  return p;
}

}  // namespace rt
