/*
 * Writes the state of texts and images as JSON, with enum values turned into readable names. Both
 * Describe methods share the colour helper.
 */
#include "core/SceneObject.h"
#include "math/MathUtil.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace rt {
namespace {

Json ColorJson(const Color& c) { return {c.r, c.g, c.b, c.a}; }

const char* ImageTypeName(Image::ImageType t) { return t == Image::ImageType::Filled ? "Filled" : "Simple"; }

const char* FillMethodName(Image::FillMethod m) {
  switch (m) {
    case Image::FillMethod::Horizontal: return "Horizontal";
    case Image::FillMethod::Vertical: return "Vertical";
    case Image::FillMethod::Radial360: return "Radial360";
  }
  // Reached only by a value outside the enum, such as one cast from an integer.
  return "?";
}

}  // namespace

const char* TextAlignmentName(TextAlignment a) {
  // Indexed by the enum's value, so the order here must match TextAlignment, and the bound of 9
  // must change along with the table.
  static const char* names[] = {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
  const int i = static_cast<int>(a);
  return i >= 0 && i < 9 ? names[i] : "?";
}

void Text::Describe(Json& out) const {
  out["text"] = text;
  out["fontSize"] = fontSize;
  out["color"] = ColorJson(color);
  out["alignment"] = TextAlignmentName(alignment);
  if (bold) out["bold"] = true;
  out["active"] = isActiveAndEnabled();
}

float Image::ClampedFill() const { return Clamp01(fillAmount); }

void Image::Describe(Json& out) const {
  out["sprite"] = sprite;
  out["color"] = ColorJson(color);
  out["type"] = ImageTypeName(imageType);
  if (imageType == ImageType::Filled) {
    out["fillMethod"] = FillMethodName(fillMethod);
    out["fillOrigin"] = fillOrigin;
  }
  // Written for simple images too, and as drawn: a fillAmount of 1.4 appears as 1.
  out["fillAmount"] = ClampedFill();
  out["active"] = isActiveAndEnabled();
}

}  // namespace rt
