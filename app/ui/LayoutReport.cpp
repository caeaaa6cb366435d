#include "ui/LayoutReport.h"

#include <algorithm>
#include <cmath>

#include "core/SceneObject.h"
#include "core/Transform.h"
#include "session/WayPoint.h"
#include "ui/Button.h"
#include "ui/FontAtlas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Screen.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"
#include "ui/TextStyleOf.h"
#include "ui/UiQuery.h"

namespace app {

namespace {

using rt::Rect;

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

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The world marker (a hunt mark) a widget belongs to, if any.
const game::WayPoint* MarkerOf(const rt::SceneObject& o) {
  for (const rt::SceneObject* q = &o; q; q = q->parentObject())
    if (auto* w = q->GetComponent<game::WayPoint>()) return w;
  return nullptr;
}

bool Within(const Rect& inner, const Rect& outer, float slack) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
         inner.x + inner.width <= outer.x + outer.width + slack && inner.y + inner.height <= outer.y + outer.height + slack;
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

// A widget as the player sees it: cut by the lists it scrolls in.
struct Shown {
  const rt::ui::DrawItem* item;
  Rect rect;        // visible part
  bool inList;      // inside a scroll view
};

bool Visible(const rt::ui::DrawItem& item, rt::Vec2 screen, Shown& out) {
  out = {&item, item.rect, false};
  for (const rt::SceneObject* p = item.object->parentObject(); p; p = p->parentObject()) {
    auto* sv = p->GetComponent<rt::ScrollView>();
    if (!sv) continue;
    const rt::RectTransform* vp = sv->viewport.get();
    if (!vp) vp = p->GetComponent<rt::RectTransform>();
    if (!vp) continue;
    out.rect = Intersect(out.rect, vp->ScreenRect(screen));
    out.inList = true;
  }
  return out.rect.width > 0.5f && out.rect.height > 0.5f;
}

// Whether a later, large, mostly opaque image that catches taps covers
// `rect` of `item`.
bool BehindPopup(const std::vector<rt::ui::DrawItem>& items, const rt::ui::DrawItem& item, const Rect& rect,
                 rt::Vec2 screen) {
  for (const rt::ui::DrawItem& top : items) {
    if (&top <= &item) continue;
    auto* img = top.object->GetComponent<rt::Image>();
    if (!img || !img->enabled() || !img->raycastTarget || img->color.a * top.alpha < 0.5f) continue;
    const Rect& c = top.rect;
    if (c.width * c.height < screen.x * screen.y * 0.2f) continue;
    if (Within(rect, c, 0)) return true;
  }
  return false;
}

std::vector<Shown> ShownWidgets(rt::Vec2 screen, std::vector<rt::ui::DrawItem>& items) {
  rt::ui::CollectDrawList(screen, items);
  std::vector<Shown> shown;
  for (const auto& it : items) {
    Shown s;
    if (it.alpha > 0.05f && Counts(it, screen) && Visible(it, screen, s)) shown.push_back(s);
  }
  // Widgets under a later, large, mostly opaque panel that covers them are
  // behind a popup: overlapping them is the popup's point. A popup catches
  // the taps on what it covers; a tint that lets them through (the hunt's
  // vignette) hides nothing.
  std::vector<Shown> front;
  for (const Shown& s : shown)
    if (!BehindPopup(items, *s.item, s.rect, screen)) front.push_back(s);
  return front;
}

std::vector<Overlap> Overlaps(const std::vector<Shown>& shown, float minArea) {
  std::vector<Overlap> out;
  for (size_t i = 0; i < shown.size(); ++i)
    for (size_t j = i + 1; j < shown.size(); ++j) {
      const rt::SceneObject& a = *shown[i].item->object;
      const rt::SceneObject& b = *shown[j].item->object;
      if (Contains(a, b) || Contains(b, a)) continue;
      // Parts of one composite widget (a bar's fill and its text, a button's
      // label and icon) belong together.
      if (a.parentObject() && a.parentObject() == b.parentObject() && a.parentObject()->GetComponent<rt::Image>())
        continue;
      // So do siblings laid one inside the other: a bar, its fill and its
      // "3 / 10" label; a badge and its number.
      if (a.parentObject() == b.parentObject() &&
          (Within(shown[i].item->rect, shown[j].item->rect, 1.0f) || Within(shown[j].item->rect, shown[i].item->rect, 1.0f)))
        continue;
      // Markers follow their animals: two animals side by side mark one spot.
      const game::WayPoint* ma = MarkerOf(a);
      const game::WayPoint* mb = MarkerOf(b);
      if (ma && mb && ma != mb) continue;
      const Rect o = Intersect(shown[i].rect, shown[j].rect);
      if (o.width <= 0 || o.height <= 0 || o.width * o.height < minArea) continue;
      out.push_back({PathOf(a), PathOf(b), o.width * o.height});
    }
  return out;
}

// A popup's card: solid, catching taps, big but not the whole screen, and
// laid on a shade that takes the taps meant for the screen below.
bool IsCard(const rt::ui::DrawItem& it, rt::Vec2 screen) {
  auto* img = it.object->GetComponent<rt::Image>();
  if (!img || !img->enabled() || !img->raycastTarget || img->color.a * it.alpha < 0.9f) return false;
  const float share = it.rect.width * it.rect.height / (screen.x * screen.y);
  if (share <= 0.08f || share >= 0.7f) return false;
  const rt::SceneObject* panel = it.object->parentObject();
  auto* shade = panel ? panel->GetComponent<rt::Image>() : nullptr;
  auto* shadeRect = panel ? panel->GetComponent<rt::RectTransform>() : nullptr;
  if (!shade || !shade->enabled() || !shade->raycastTarget || !shadeRect) return false;
  const Rect s = shadeRect->ScreenRect(screen);
  return s.width * s.height >= 0.9f * screen.x * screen.y;
}

// What another layer draws over a card, or too close to its edge (an ad
// strip touching a dialog's top), makes the card look crowded; what belongs
// to the card's panel is the card's own layout.
void CrowdedCards(const std::vector<rt::ui::DrawItem>& items, const std::vector<Shown>& shown, rt::Vec2 screen,
                  std::vector<LayoutProblem>& out) {
  const float margin = 0.03f * std::min(screen.x, screen.y);
  for (const rt::ui::DrawItem& card : items) {
    if (!IsCard(card, screen) || BehindPopup(items, card, card.rect, screen)) continue;
    const rt::SceneObject* panel = card.object->parentObject();
    if (!panel) continue;
    const Rect around{card.rect.x - margin, card.rect.y - margin, card.rect.width + 2 * margin,
                      card.rect.height + 2 * margin};
    for (const Shown& s : shown) {
      if (s.item <= &card || Contains(*panel, *s.item->object)) continue;
      const Rect o = Intersect(s.rect, around);
      if (o.width > 0 && o.height > 0)
        out.push_back({LayoutProblem::Kind::CrowdsCard, PathOf(*s.item->object), PathOf(*card.object)});
    }
  }
}

}  // namespace

std::vector<Overlap> FindOverlaps(rt::Vec2 screen, float minArea) {
  std::vector<rt::ui::DrawItem> items;
  return Overlaps(ShownWidgets(screen, items), minArea);
}

std::string LayoutProblem::Describe() const {
  switch (kind) {
    case Kind::Overlap: return a + "  overlaps  " + b;
    case Kind::ClippedText: return a + "  does not fit its box";
    case Kind::OutsideSafeArea: return a + "  lies outside the safe area";
    case Kind::ShortShade: return a + "  shades the safe area only, not the whole screen";
    case Kind::CrowdsCard: return a + "  lies on or crowds the card  " + b;
  }
  return a;
}

std::vector<LayoutProblem> CheckLayout(rt::Vec2 screen, const FontAtlas* font) {
  std::vector<rt::ui::DrawItem> items;
  const std::vector<Shown> shown = ShownWidgets(screen, items);
  std::vector<LayoutProblem> out;
  for (const Overlap& o : Overlaps(shown, 4.0f)) out.push_back({LayoutProblem::Kind::Overlap, o.a, o.b});
  const Rect safe = rt::Screen::SafeArea(screen);
  const bool inset = safe.width + 1.0f < screen.x || safe.height + 1.0f < screen.y;
  for (const rt::ui::DrawItem& it : items) {
    // A shade catches the taps on what it dims and spans the safe area
    // exactly: it was meant to cover the screen.
    auto* img = it.object->GetComponent<rt::Image>();
    if (!inset || !img || !img->enabled() || !img->raycastTarget || img->color.a * it.alpha < 0.2f) continue;
    const Rect& r = it.rect;
    if (std::abs(r.x - safe.x) < 1 && std::abs(r.y - safe.y) < 1 && std::abs(r.width - safe.width) < 1 &&
        std::abs(r.height - safe.height) < 1)
      out.push_back({LayoutProblem::Kind::ShortShade, PathOf(*it.object), {}});
  }
  CrowdedCards(items, shown, screen, out);
  TextBlock block;
  for (const Shown& s : shown) {
    const rt::SceneObject& o = *s.item->object;
    if (!s.inList && !Within(s.item->rect, safe, 1.0f))
      out.push_back({LayoutProblem::Kind::OutsideSafeArea, PathOf(o), {}});
    auto* t = o.GetComponent<rt::Text>();
    if (!font || !t || !t->enabled() || t->text.empty()) continue;
    const Rect& r = s.item->rect;
    LayoutText(FaceOf(*font, *t, s.item->scale), t->text, StyleOf(*t, s.item->scale), r.width, r.height, block);
    if (block.width > r.width + 1.0f || block.height > r.height + 1.0f)
      out.push_back({LayoutProblem::Kind::ClippedText, PathOf(o), {}});
  }
  return out;
}

}  // namespace app
