#pragma once
// A widget's rectangle relative to its parent's rectangle.
//
// Units are canvas units: a canvas has a reference resolution (1920x1080 by
// default) and is scaled to the screen by scale = (w/1920)^(1-m) * (h/1080)^m
// with m = matchWidthOrHeight (0.5 by default, the geometric mean of the width
// and height ratios). The canvas itself fills the screen. A widget's box is
//   anchors:  parentMin + anchorMin * parentSize .. parentMin + anchorMax * parentSize
//   size:     (anchorMax - anchorMin) * parentSize + sizeDelta * scale
//   pivot at: lerp(anchor box corners, pivot) + anchoredPosition * scale
// and the object's local scale (x, y) scales the box and its children about
// the pivot. Screen coordinates start at the bottom-left corner, y up.
#include "core/Component.h"
#include "math/Vec.h"
#include "ui/Rect.h"

namespace rt {

class Canvas;

class RectTransform final : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100.0f, 100.0f};
  // Laid out over the whole screen rather than the canvas's safe area, as
  // if its parent filled the screen (backdrops and shades under a panel).
  bool fullScreen = false;

  // The box in screen pixels, through the parents up to the canvas. A widget
  // with no canvas above it is laid out on a canvas of the reference size.
  Rect ScreenRect(Vec2 screenSize) const;
  Rect ScreenRect() const;  // at rt::Screen::Size()

  // The box's size in canvas units (what a layout author reads as "width"),
  // independent of the screen.
  Vec2 size() const;
  float width() const { return size().x; }
  float height() const { return size().y; }
  // Like the box relative to the pivot: x = -pivot.x * width, y = -pivot.y * height.
  Rect rect() const;

  // The pivot's screen point, and moving the pivot onto one (markers over
  // world positions).
  Vec2 ScreenPosition(Vec2 screenSize) const;
  void SetScreenPosition(Vec2 screenPoint, Vec2 screenSize);
  // Sets the size along the anchors so the box measures `size` canvas units.
  void SetSize(Vec2 size);

  void SetAnchors(Vec2 min, Vec2 max) { anchorMin = min; anchorMax = max; }
  // Anchors and pivot on one point.
  void SetAnchor(Vec2 point) { anchorMin = anchorMax = pivot = point; }
  // Stretches over the whole parent.
  void Stretch() { anchorMin = {0, 0}; anchorMax = {1, 1}; sizeDelta = {}; anchoredPosition = {}; }

  // The canvas this widget is laid out on, or null.
  Canvas* canvas() const;
  // Canvas units to screen pixels for this widget, with the parents' scales.
  float ScaleFactor(Vec2 screenSize) const;

  // Layout plumbing for walks over a whole tree (drawing, hit testing).
  struct Frame {
    Rect rect;   // screen pixels
    Vec2 scale;  // canvas units to pixels, with local scales
  };
  // The box inside a parent's frame; `units` ignores local scales.
  Frame FrameIn(const Frame& parent, bool units = false) const;
  // The frame a canvas gives its children on a screen of that size.
  static Frame CanvasFrame(const Canvas* canvas, Vec2 screenSize);
  // The whole screen at the canvas's scale (what fullScreen widgets use).
  static Frame ScreenFrame(const Canvas* canvas, Vec2 screenSize);

  void Describe(Json& out) const override;

 private:
  // The parent's box and scale, or the canvas's box.
  Frame ParentFrame(Vec2 screenSize, bool units) const;
  Frame Compute(Vec2 screenSize, bool units) const;
};

}  // namespace rt
