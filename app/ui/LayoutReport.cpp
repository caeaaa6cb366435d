#include "ui/LayoutReport.h"

#include <algorithm>

#include "core/SceneObject.h"
#include "core/Transform.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Text.h"
#include "ui/UiQuery.h"

namespace app {

namespace {

std::string PathOf(const rt::SceneObject& o) {
  std::string p = o.name;
  for (const rt::SceneObject* q = o.parentObject(); q; q = q->parentObject()) p = q->name + "/" + p;
  return p;
}

bool Contains(const rt::SceneObject& outer, const rt::SceneObject& inner) {
  for (const rt::SceneObject* q = &inner; q; q = q->parentObject())
    if (q == &outer) return true;
  return false;
}

// What a player reads or presses: texts with words, buttons, and small images
// (not backgrounds that stretch under other widgets).
bool Counts(const rt::ui::DrawItem& item, rt::Vec2 screen) {
  const rt::SceneObject& o = *item.object;
  if (auto* t = o.GetComponent<rt::Text>(); t && t->enabled() && !t->text.empty()) return true;
  if (o.GetComponent<rt::Button>()) return true;
  if (auto* img = o.GetComponent<rt::Image>(); img && img->enabled() && img->color.a > 0.05f)
    return item.rect.width * item.rect.height < screen.x * screen.y * 0.1f;
  return false;
}

}  // namespace

std::vector<Overlap> FindOverlaps(rt::Vec2 screen, float minArea) {
  std::vector<rt::ui::DrawItem> items;
  rt::ui::CollectDrawList(screen, items);
  std::vector<const rt::ui::DrawItem*> shown;
  for (const auto& it : items)
    if (it.alpha > 0.05f && Counts(it, screen)) shown.push_back(&it);
  // Widgets under a later, large, mostly opaque panel that covers them are
  // behind a popup: overlapping them is the popup's point.
  auto hidden = [&](size_t i) {
    const rt::Rect& r = shown[i]->rect;
    for (size_t k = 0; k < items.size(); ++k) {
      const rt::ui::DrawItem& top = items[k];
      if (&top <= shown[i]) continue;
      auto* img = top.object->GetComponent<rt::Image>();
      if (!img || !img->enabled() || img->color.a * top.alpha < 0.5f) continue;
      const rt::Rect& c = top.rect;
      if (c.width * c.height < screen.x * screen.y * 0.2f) continue;
      if (c.x <= r.x && c.y <= r.y && c.x + c.width >= r.x + r.width && c.y + c.height >= r.y + r.height) return true;
    }
    return false;
  };
  std::vector<const rt::ui::DrawItem*> front;
  for (size_t i = 0; i < shown.size(); ++i)
    if (!hidden(i)) front.push_back(shown[i]);
  shown.swap(front);
  std::vector<Overlap> out;
  for (size_t i = 0; i < shown.size(); ++i)
    for (size_t j = i + 1; j < shown.size(); ++j) {
      const rt::SceneObject& a = *shown[i]->object;
      const rt::SceneObject& b = *shown[j]->object;
      if (Contains(a, b) || Contains(b, a)) continue;
      // Parts of one composite widget (a bar's fill and its text, a button's
      // label and icon) belong together.
      if (a.parentObject() && a.parentObject() == b.parentObject() && a.parentObject()->GetComponent<rt::Image>())
        continue;
      const rt::Rect& ra = shown[i]->rect;
      const rt::Rect& rb = shown[j]->rect;
      float w = std::min(ra.x + ra.width, rb.x + rb.width) - std::max(ra.x, rb.x);
      float h = std::min(ra.y + ra.height, rb.y + rb.height) - std::max(ra.y, rb.y);
      if (w <= 0 || h <= 0 || w * h < minArea) continue;
      out.push_back({PathOf(a), PathOf(b), w * h});
    }
  return out;
}

}  // namespace app
