#include "ui/Focus.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Object.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "ui/Button.h"
#include "ui/Joystick.h"
#include "ui/RectTransform.h"
#include "ui/ScrollView.h"
#include "ui/Scrolling.h"
#include "ui/TabBar.h"
#include "ui/UiQuery.h"

namespace rt::ui {

namespace {

Ref<Button> g_focus;

struct Candidate {
  Button* button;
  Rect rect;
};

bool Inside(Vec2 p, Vec2 screen) { return p.x >= 0 && p.y >= 0 && p.x <= screen.x && p.y <= screen.y; }

// Whether a tap at p would land on this button (or on its parts).
bool OnTop(const Button& b, Vec2 p, Vec2 screen) {
  if (!Inside(p, screen)) return false;
  return Raycast(p, screen).selectable == &b;
}

// Our own list of what is drawn (Raycast keeps its own), kept between calls
// so a frame that draws the focus ring does not allocate.
std::vector<DrawItem>& Items() {
  static std::vector<DrawItem> items;
  return items;
}

// Whether a player could press this drawn button now.
bool Reachable(const DrawItem& it, const Button& b, Vec2 screen) {
  if (!b.IsInteractable() || it.alpha < 0.05f) return false;
  const Rect& r = it.rect;
  const Vec2 c = r.center();
  if (OnTop(b, c, screen)) return true;
  // Partly covered (a banner over its middle): a tap on what shows still lands.
  for (Vec2 f : {Vec2{0.2f, 0.2f}, Vec2{0.8f, 0.2f}, Vec2{0.2f, 0.8f}, Vec2{0.8f, 0.8f}})
    if (OnTop(b, {r.x + r.width * f.x, r.y + r.height * f.y}, screen)) return true;
  // Rows of a list out of view: reachable when the list itself is on top.
  if (ScrollView* s = ScrollViewOf(*it.object)) {
    const Rect vp = ViewportRect(*s, screen);
    const Vec2 probe{std::clamp(c.x, vp.x + 1, vp.x + vp.width - 1), std::clamp(c.y, vp.y + 1, vp.y + vp.height - 1)};
    const Hit hit = Raycast(probe, screen);
    return hit.object && ScrollViewOf(*hit.object) == s;
  }
  return false;
}

void Candidates(Vec2 screen, std::vector<Candidate>& out) {
  out.clear();
  std::vector<DrawItem>& items = Items();
  CollectDrawList(screen, items);
  for (const DrawItem& it : items) {
    auto* b = it.object->GetComponent<Button>();
    if (b && Reachable(it, *b, screen)) out.push_back({b, it.rect});
  }
}

const Candidate* Find(const std::vector<Candidate>& list, const Button* b) {
  for (const Candidate& c : list)
    if (c.button == b) return &c;
  return nullptr;
}

// Reading order: top to bottom by rows, then left to right.
bool Before(const Candidate& a, const Candidate& b) {
  const float ay = a.rect.y + a.rect.height, by = b.rect.y + b.rect.height;
  const float row = std::min(a.rect.height, b.rect.height) * 0.5f;
  if (std::fabs(ay - by) > row) return ay > by;
  return a.rect.x < b.rect.x;
}

// The first focus: the button nearest the middle of the screen (the main
// action of most screens sits there).
const Candidate* Nearest(const std::vector<Candidate>& list, Vec2 point) {
  const Candidate* best = nullptr;
  float bestD = 0;
  for (const Candidate& c : list) {
    const float d = (c.rect.center() - point).Length();
    if (!best || d < bestD) {
      best = &c;
      bestD = d;
    }
  }
  return best;
}

// The nearest candidate in a direction: distance along it plus twice the
// distance across, among those at most 60 degrees off.
const Candidate* InDirection(const std::vector<Candidate>& list, const Candidate& from, Vec2 dir) {
  const Vec2 o = from.rect.center();
  const Candidate* best = nullptr;
  float bestScore = 0;
  for (const Candidate& c : list) {
    if (c.button == from.button) continue;
    const Vec2 d = c.rect.center() - o;
    const float along = d.x * dir.x + d.y * dir.y;
    const float across = std::fabs(d.x * dir.y - d.y * dir.x);
    if (along <= 1.0f || across > along * 1.75f) continue;
    const float score = along + 2.0f * across;
    if (!best || score < bestScore) {
      best = &c;
      bestScore = score;
    }
  }
  return best;
}

// Scrolls a list so the focused row is in view.
void Reveal(const Candidate& c, Vec2 screen) {
  ScrollView* s = ScrollViewOf(c.button->gameObject());
  if (!s) return;
  const Rect vp = ViewportRect(*s, screen);
  float shift = 0;
  if (c.rect.y < vp.y) shift = vp.y - c.rect.y;  // below: move the content up
  else if (c.rect.y + c.rect.height > vp.y + vp.height) shift = (vp.y + vp.height) - (c.rect.y + c.rect.height);
  if (shift != 0) ScrollByPixels(*s, {0, shift}, screen);
}

constexpr std::string_view kHomeName = "HomeButton";
constexpr std::string_view kBackNames[] = {"AdClose",      "ResumeButton",      "CloseSettings",  "CloseLockedNotice",
                                           "OK",           "OKBtn",             "Back",           "BackBtn",
                                           "BackButton",   "LevelBackButton",   "ModeSelBackButton", "Close"};

// With no button further that way, a list on top scrolls a step instead,
// so a list without buttons (or past its last one) can still be read.
bool ScrollTopList(Vec2 dir, Vec2 screen) {
  std::vector<DrawItem> items;
  CollectDrawList(screen, items);
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    ScrollView* s = it->object->GetComponent<ScrollView>();
    if (!s || !s->isActiveAndEnabled()) continue;
    const Rect vp = ViewportRect(*s, screen);
    const Hit hit = Raycast(vp.center(), screen);
    if (!hit.object || ScrollViewOf(*hit.object) != s) continue;  // covered
    const Vec2 step{vp.width * 0.3f, vp.height * 0.3f};
    // Down shows what lies below: the content moves up.
    const Vec2 moved = ScrollByPixels(*s, {-dir.x * step.x, -dir.y * step.y}, screen);
    return moved.x != 0 || moved.y != 0;
  }
  return false;
}

constexpr std::string_view kNextPageNames[] = {"NextPage", "NextCharBtn"};
constexpr std::string_view kPreviousPageNames[] = {"PrevPage", "PrevCharBtn"};

bool PageArrow(const std::vector<Candidate>& list, bool next) {
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (IsPageButtonName(it->button->gameObject().name, next)) return it->button->Click();
  return false;
}

// A shoulder button: the next or previous tab of the topmost tab bar, or
// the screen's page arrow.
bool TurnPage(const std::vector<Candidate>& list, bool next) {
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    TabBar* bar = it->button->gameObject().GetComponentInParent<TabBar>();
    if (!bar || !bar->Contains(it->button)) continue;
    Button* to = bar->Neighbour(next ? 1 : -1);
    if (!to || !Find(list, to)) return false;
    g_focus = to;
    return to->Click();
  }
  return PageArrow(list, next);
}

}  // namespace

bool PressPageArrow(bool next, Vec2 screen) {
  std::vector<Candidate> list;
  Candidates(screen, list);
  return PageArrow(list, next);
}

bool IsPageButtonName(std::string_view name, bool next) {
  if (next) return std::find(std::begin(kNextPageNames), std::end(kNextPageNames), name) != std::end(kNextPageNames);
  return std::find(std::begin(kPreviousPageNames), std::end(kPreviousPageNames), name) != std::end(kPreviousPageNames);
}

bool ScrollAt(Vec2 point, float pixels, Vec2 screen) {
  const Hit hit = Raycast(point, screen);
  if (!hit.object) return false;
  ScrollView* s = ScrollViewOf(*hit.object);
  if (!s || !s->content || !s->vertical) return false;
  ScrollByPixels(*s, {0, pixels}, screen);
  return true;
}

bool IsBackButtonName(std::string_view name) {
  return std::find(std::begin(kBackNames), std::end(kBackNames), name) != std::end(kBackNames);
}

bool MenuNavigationActive(Vec2 screen) {
  Joystick* j = FindJoystick();
  if (!j || !j->isActiveAndEnabled()) return true;
  // A joystick under a panel does not steer: the panel has the keys.
  auto* r = j->gameObject().GetComponent<RectTransform>();
  if (!r) return false;
  const Hit hit = Raycast(r->ScreenRect(screen).center(), screen);
  return !hit.object || !hit.object->GetComponentInParent<Joystick>();
}

Button* FocusedButton(Vec2 screen) {
  // Asked every frame the ring shows: only the focused button is looked at.
  Button* b = g_focus.get();
  if (!b || !b->IsInteractable()) return nullptr;
  std::vector<DrawItem>& items = Items();
  CollectDrawList(screen, items);
  for (const DrawItem& it : items)
    if (it.object == &b->gameObject()) return Reachable(it, *b, screen) ? b : nullptr;
  return nullptr;
}

void ClearFocus() { g_focus = nullptr; }

void SetFocus(Button* button) { g_focus = button; }

bool Navigate(NavKey key, Vec2 screen) {
  std::vector<Candidate> list;
  Candidates(screen, list);
  if (key == NavKey::Cancel) {
    // The topmost back button (the last one drawn); where there is none,
    // as on a level's result panel, the way home.
    for (bool fallback : {false, true})
      for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const std::string& name = it->button->gameObject().name;
        if (fallback ? name != kHomeName : !IsBackButtonName(name)) continue;
        g_focus = nullptr;
        return it->button->Click();
      }
    return false;
  }
  if (key == NavKey::NextTab || key == NavKey::PreviousTab) return TurnPage(list, key == NavKey::NextTab);
  if (list.empty()) {
    g_focus = nullptr;
    return false;
  }
  const Candidate* current = Find(list, g_focus.get());
  if (key == NavKey::Submit) {
    if (!current) {
      // A press with nothing focused first shows where the focus is.
      current = Nearest(list, screen * 0.5f);
      g_focus = current->button;
      Reveal(*current, screen);
      return true;
    }
    return current->button->Click();
  }
  const Candidate* next = nullptr;
  if (!current) {
    next = Nearest(list, screen * 0.5f);
  } else if (key == NavKey::Next || key == NavKey::Previous) {
    std::vector<Candidate> order = list;
    std::stable_sort(order.begin(), order.end(), Before);
    size_t i = 0;
    while (i < order.size() && order[i].button != current->button) ++i;
    const size_t n = order.size();
    i = key == NavKey::Next ? (i + 1) % n : (i + n - 1) % n;
    next = Find(list, order[i].button);
  } else {
    const Vec2 dir = key == NavKey::Up ? Vec2{0, 1} : key == NavKey::Down ? Vec2{0, -1}
                     : key == NavKey::Left ? Vec2{-1, 0} : Vec2{1, 0};
    next = InDirection(list, *current, dir);
    if (!next) {
      ScrollTopList(dir, screen);
      return true;  // at the edge: the focus stays
    }
  }
  g_focus = next->button;
  Reveal(*next, screen);
  return true;
}

}  // namespace rt::ui
