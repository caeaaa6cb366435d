/*
 * Turns a drag in screen pixels into a new normalized position. ScrollByPixels divides the drag by
 * ScrollRange, which compares the content with ViewportRect, and lets the ScrollView clamp the
 * result.
 */
#include "ui/Scrolling.h"

#include <algorithm>

#include "core/SceneObject.h"
#include "ui/RectTransform.h"
#include "ui/ScrollView.h"

namespace rt::ui {

ScrollView* ScrollViewOf(const SceneObject& o) {
  for (const SceneObject* p = &o; p; p = p->parentObject())
    if (auto* s = p->GetComponent<ScrollView>()) return s;
  return nullptr;
}

Rect ViewportRect(const ScrollView& s, Vec2 screen) {
  const RectTransform* vp = s.viewport.get();
  if (!vp) vp = s.gameObject().GetComponent<RectTransform>();
  return vp ? vp->ScreenRect(screen) : Rect(0, 0, screen.x, screen.y);
}

Vec2 ScrollRange(const ScrollView& s, Vec2 screen) {
  const RectTransform* c = s.content.get();
  if (!c) return {};
  const Rect content = c->ScreenRect(screen), view = ViewportRect(s, screen);
  return {s.horizontal ? std::max(0.0f, content.width - view.width) : 0.0f,
          s.vertical ? std::max(0.0f, content.height - view.height) : 0.0f};
}

Vec2 ScrollByPixels(ScrollView& s, Vec2 pixels, Vec2 screen) {
  const Vec2 range = ScrollRange(s, screen);
  const Vec2 before = s.normalizedPosition();
  Vec2 to = before;
  // Content moving left shows what lies right (x grows); moving up shows
  // what lies below (y, 1 at the top, shrinks).
  if (range.x > 0.5f) to.x -= pixels.x / range.x;
  // Skipping ranges of half a pixel or less also avoids dividing by zero. With a range of 400,
  // dragging up 100 takes y from 1 to 0.75.
  if (range.y > 0.5f) to.y -= pixels.y / range.y;
  s.SetNormalizedPosition(to);
  const Vec2 after = s.normalizedPosition();
  // Measured after the clamp: from y = 0.1 with range 400, a drag of 100 applies only 40.
  return {(before.x - after.x) * range.x, (before.y - after.y) * range.y};
}

}  // namespace rt::ui
