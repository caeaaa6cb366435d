/*
 * Computes widget boxes by recursion: Compute asks ParentFrame for the enclosing frame, which
 * climbs to the nearest ancestor with a RectTransform or a Canvas, and FrameIn places the box
 * inside it. Nothing is cached, so changed fields show in the next call. The setters run the same
 * arithmetic backwards to find anchoredPosition or sizeDelta.
 */
#include "ui/RectTransform.h"

#include "core/SceneObject.h"
#include "ui/Canvas.h"
#include "ui/Screen.h"

namespace rt {
namespace {

Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
// A zero divisor yields 0, so a parent scaled to nothing does not put infinities into
// anchoredPosition.
Vec2 Div(Vec2 a, Vec2 b) { return {b.x != 0 ? a.x / b.x : 0.0f, b.y != 0 ? a.y / b.y : 0.0f}; }

Vec2 ReferenceOf(const Canvas* c) { return c ? c->referenceResolution : Screen::kReferenceSize; }

}  // namespace

RectTransform::Frame RectTransform::CanvasFrame(const Canvas* canvas, Vec2 screenSize) {
  const float s = canvas ? canvas->ScaleFactor(screenSize) : 1.0f;
  if (canvas && canvas->safeArea) return {Screen::SafeArea(screenSize), {s, s}};
  return {Rect(0, 0, screenSize.x, screenSize.y), {s, s}};
}

RectTransform::Frame RectTransform::ScreenFrame(const Canvas* canvas, Vec2 screenSize) {
  const float s = canvas ? canvas->ScaleFactor(screenSize) : 1.0f;
  return {Rect(0, 0, screenSize.x, screenSize.y), {s, s}};
}

// With a parent of 1000x500 at the origin, scale 2, centred anchors and pivot, sizeDelta 100x50
// and anchoredPosition (10, 0), the size is 200x100, the pivot lands at (520, 250) and the corner
// at (420, 200).
RectTransform::Frame RectTransform::FrameIn(const Frame& parent, bool units) const {
  const Rect& P = parent.rect;
  const Vec2 s = parent.scale;
  const Vec2 aMin = P.min() + Mul(anchorMin, P.size());
  const Vec2 aMax = P.min() + Mul(anchorMax, P.size());
  Vec2 size = (aMax - aMin) + Mul(sizeDelta, s);
  const Vec2 pivotAt = aMin + Mul(aMax - aMin, pivot) + Mul(anchoredPosition, s);
  Vec2 k{1, 1};
  if (!units) {
    const Vec3 ls = transform().localScale();
    k = {ls.x, ls.y};
  }
  // Applied after pivotAt is fixed, so local scale grows the box around the pivot without moving
  // it.
  size = Mul(size, k);
  const Vec2 min = pivotAt - Mul(pivot, size);
  return {Rect(min.x, min.y, size.x, size.y), Mul(s, k)};
}

RectTransform::Frame RectTransform::ParentFrame(Vec2 screenSize, bool units) const {
  for (SceneObject* p = gameObject().parentObject(); p; p = p->parentObject()) {
    if (auto* prt = p->GetComponent<RectTransform>()) return prt->Compute(screenSize, units);
    if (auto* c = p->GetComponent<Canvas>()) return CanvasFrame(c, screenSize);
  }
  return CanvasFrame(nullptr, screenSize);
}

RectTransform::Frame RectTransform::Compute(Vec2 screenSize, bool units) const {
  // An object carrying a Canvas takes the canvas's frame, and its own anchors and offsets play no
  // part.
  if (auto* c = gameObject().GetComponent<Canvas>()) return CanvasFrame(c, screenSize);
  if (fullScreen) return FrameIn(ScreenFrame(canvas(), screenSize), units);
  return FrameIn(ParentFrame(screenSize, units), units);
}

Rect RectTransform::ScreenRect(Vec2 screenSize) const { return Compute(screenSize, false).rect; }
Rect RectTransform::ScreenRect() const { return ScreenRect(Screen::Size()); }

Vec2 RectTransform::size() const {
  // Laid out at the canvas's own reference size, where a unit is a pixel.
  return Compute(ReferenceOf(canvas()), true).rect.size();
}

Rect RectTransform::rect() const {
  const Vec2 s = size();
  return Rect(-pivot.x * s.x, -pivot.y * s.y, s.x, s.y);
}

Vec2 RectTransform::ScreenPosition(Vec2 screenSize) const {
  const Rect r = ScreenRect(screenSize);
  return r.min() + Mul(pivot, r.size());
}

void RectTransform::SetScreenPosition(Vec2 screenPoint, Vec2 screenSize) {
  if (gameObject().GetComponent<Canvas>()) return;
  const Frame parent = ParentFrame(screenSize, false);
  const Vec2 aMin = parent.rect.min() + Mul(anchorMin, parent.rect.size());
  const Vec2 aMax = parent.rect.min() + Mul(anchorMax, parent.rect.size());
  const Vec2 anchorAt = aMin + Mul(aMax - aMin, pivot);
  // Undoes FrameIn's pivot formula. The widget's own local scale is not needed, since it leaves
  // the pivot in place.
  anchoredPosition = Div(screenPoint - anchorAt, parent.scale);
}

void RectTransform::SetSize(Vec2 s) {
  const Frame parent = ParentFrame(ReferenceOf(canvas()), true);
  // The anchors already supply part of the size: stretched across a parent 1920 wide, a width of
  // 1800 needs a sizeDelta of -120.
  sizeDelta = s - Mul(anchorMax - anchorMin, parent.rect.size());
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

float RectTransform::ScaleFactor(Vec2 screenSize) const { return Compute(screenSize, false).scale.y; }

void RectTransform::Describe(Json& out) const {
  out["anchorMin"] = {anchorMin.x, anchorMin.y};
  out["anchorMax"] = {anchorMax.x, anchorMax.y};
  out["pivot"] = {pivot.x, pivot.y};
  out["anchoredPosition"] = {anchoredPosition.x, anchoredPosition.y};
  out["sizeDelta"] = {sizeDelta.x, sizeDelta.y};
  // A fixed screen size keeps the described rectangle independent of the current window.
  const Rect r = ScreenRect(Screen::kReferenceSize);
  out["rect"] = {r.x, r.y, r.width, r.height};
}

}  // namespace rt
