#include "session/WayPoint.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "camera/CameraBrain.h"
#include "camera/Projection.h"
#include "core/SceneObject.h"
#include "log/Log.h"
#include "loop/Time.h"
#include "math/MathUtil.h"
#include "prefs/Prefs.h"
#include "hud/GameUIManager.h"
#include "session/GameManager.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui/Widgets.h"
#include "ui/Screen.h"

namespace game {

namespace {

// The mark's ring sits a little above the middle of its 110-unit button; an
// edge arrow rides just outside it.
constexpr rt::Vec2 kRingCentre{0, 9};
constexpr float kArrowOut = 42.0f;

bool Overlap(const rt::Rect& a, const rt::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

void AddShown(const rt::Ref<rt::SceneObject>& o, rt::Vec2 screen, std::vector<rt::Rect>& out) {
  if (!o || !o->activeInHierarchy()) return;
  if (auto* r = rt::ui::Rt(o.get())) out.push_back(r->ScreenRect(screen));
}

}  // namespace

void WayPoint::OnCreate() {
  keep_.reserve(32);
  RegisterOperation("BtnClicked", [this] { BtnClicked(); });
  RegisterOperation("Clamping", [this] { Clamping(); });
}

void WayPoint::OnBegin() {
  cam = rt::CameraBrain::Main();
  const rt::Vec2 screen = rt::Screen::Size();
  rt::Rect r{};
  if (UIWayPoint)
    if (auto* rtf = rt::ui::Rt(&UIWayPoint->gameObject())) {
      r = rtf->ScreenRect(screen);
      screenPos_ = r.center();
      placed_ = true;
    }
  if (!rt::Prefs::HasKey("PointOnce")) {
    if (Pointer) Pointer->SetActive(true);
    hintWanted_ = true;
    rt::Prefs::SetInt("PointOnce", 1);
  }
  UpdateBounds(screen);
}

void WayPoint::UpdateBounds(rt::Vec2 screen) {
  // A marker's width in from the sides of the safe area, and clear of the
  // controls along the top (bars, timer, minimap, pause) and of the tap hint
  // over a first marker: a marker held at an edge covers nothing the
  // player needs.
  constexpr float kTopControls = 250.0f;  // canvas units
  rt::Vec2 size{};
  float unit = 1.0f;
  if (UIWayPoint)
    if (auto* rtf = rt::ui::Rt(&UIWayPoint->gameObject())) {
      size = rtf->ScreenRect(screen).size();
      unit = rtf->ScaleFactor(screen);
    }
  markSize_ = size;
  unit_ = unit;
  const rt::Rect safe = rt::Screen::SafeArea(screen);
  minX = safe.x + size.x;
  maxX = safe.x + safe.width - size.x;
  minY = size.y;
  const bool hint = Pointer && hintWanted_;
  maxY = screen.y - size.y - unit * (kTopControls + (hint ? kHintAbove : 0.0f));
  if (maxY < minY) maxY = minY;
}

void WayPoint::OnPhysicsStep() {
  if (!Player || !target) return;
  const rt::Vec3 lion = Player->position();
  const rt::Vec3 animal = target->position();
  isHide = Hide_Range >= rt::Distance(animal, lion);

  const rt::Vec2 screen = rt::Screen::Size();
  UpdateBounds(screen);
  pos = rt::WorldToScreen(animal + offset, screen);
  if (rt::Dot(animal - lion, Player->forward()) < 0) {
    // Behind the lion: held at the opposite side edge.
    const float middle = static_cast<float>(static_cast<int>(screen.x) / 2);
    pos.x = pos.x < middle ? maxX + 2 : minX - 2;
  }
  rt::Vec2 goal{rt::Clamp(pos.x, minX - 2, maxX + 2), rt::Clamp(pos.y, minY - 2, maxY + 2)};
  goal = KeepClear(goal, screen);
  goal_ = goal;
  auto* rtf = UIWayPoint ? rt::ui::Rt(&UIWayPoint->gameObject()) : nullptr;
  if (!placed_) {
    screenPos_ = rtf ? rtf->ScreenRect(screen).center() : goal;
    placed_ = true;
  }
  const float t = rt::Clamp01(40.0f * rt::Time::fixedDeltaTime());
  screenPos_ = screenPos_ + (goal - screenPos_) * t;
  if (rtf) rtf->SetScreenPosition(screenPos_, screen);

  Distance = rt::Distance(animal, lion);
  if (DistanceTxt) DistanceTxt->text = std::to_string(static_cast<long long>(rt::RoundToEven(Distance))) + "m";
}

// The mark's position is its bottom-left corner (its pivot).
float WayPoint::Above() const {
  const bool hint = Pointer && Pointer->activeSelf();  // shown, not only wanted
  return markSize_.y + (hint ? kHintTop * unit_ : 0.0f);
}

float WayPoint::Below() const { return kTextBelow * unit_; }

rt::Rect WayPoint::Footprint(rt::Vec2 corner) const {
  // The mark, the distance under it and the tap hint over a first mark.
  const float w = std::max(markSize_.x, kTextWidth * unit_);
  return {corner.x + (markSize_.x - w) * 0.5f, corner.y - Below(), w, Above() + Below()};
}

rt::Vec2 WayPoint::Settle(rt::Vec2 goal, const std::vector<rt::Rect>& keep) const {
  // The nearest height, inside the bounds, where the mark overlaps none of
  // `keep`: its own, or just under or just over one of them. Where there is
  // none, it stays.
  const float gap = 6.0f * unit_;
  auto clear = [&](float y) {
    if (y < minY - 2 || y > maxY + 2) return false;
    const rt::Rect me = Footprint({goal.x, y});
    for (const rt::Rect& r : keep)
      if (Overlap(me, r)) return false;
    return true;
  };
  if (clear(goal.y)) return goal;
  float best = goal.y, bestDistance = -1;
  for (const rt::Rect& r : keep)
    for (float y : {r.y - gap - Above(), r.y + r.height + gap + Below()})
      if (clear(y) && (bestDistance < 0 || std::abs(y - goal.y) < bestDistance)) {
        best = y;
        bestDistance = std::abs(y - goal.y);
      }
  return {goal.x, best};
}

rt::Vec2 WayPoint::KeepClear(rt::Vec2 goal, rt::Vec2 screen) const {
  // A mark stays off the controls along the sides (the task scroll, the
  // stick): a tap meant for them must not pick a hunt target. It moves up or
  // down to the nearer free side, inside its bounds. It also moves off the
  // marks placed before it this step, so each distance can be read, where
  // that keeps it off the controls.
  std::vector<rt::Rect>& keep = keep_;  // kept: this runs every step for every mark
  keep.clear();
  if (const GameUIManager* ui = GameUIManager::Instance) {
    AddShown(ui->TaskButtons, screen, keep);
    AddShown(ui->JoyStick, screen, keep);
  }
  const rt::Vec2 offControls = Settle(goal, keep);
  const size_t controls = keep.size();
  if (const rt::Transform* parent = transform().parent())
    for (const rt::Transform* child : parent->children()) {
      if (child == &transform()) break;
      const auto* other = child->gameObject().GetComponent<WayPoint>();
      if (other && other->placed_ && !other->isHide && child->gameObject().activeInHierarchy())
        keep.push_back(other->Footprint(other->goal_));
    }
  if (keep.size() == controls) return offControls;
  // A side column holds only so many marks between the controls: the next
  // ones go a column further in, toward the middle.
  const float inward = goal.x < screen.x * 0.5f ? 1.0f : -1.0f;
  const float step = Footprint(offControls).width + 6.0f * unit_;
  rt::Vec2 ownColumn{};
  for (int column = 0; column < 3; ++column) {
    const rt::Vec2 from{offControls.x + inward * step * static_cast<float>(column), offControls.y};
    const rt::Vec2 apart = Settle(from, keep);
    if (column == 0) ownColumn = apart;
    const rt::Rect me = Footprint(apart);
    bool clear = true;
    for (const rt::Rect& r : keep) clear = clear && !Overlap(me, r);
    if (clear) return apart;
  }
  // No room anywhere near: stay off the controls at least.
  const rt::Rect me = Footprint(ownColumn);
  for (size_t i = 0; i < controls; ++i)
    if (Overlap(me, keep[i])) return offControls;
  return ownColumn;
}

void WayPoint::OnFrame() {
  if (isHide) {
    if (Group) Group->alpha = 0;
    return;
  }
  if (Group && Group->alpha < 0.9f) Group->alpha = 0.9f;
  CheckClamp();
}

void WayPoint::CheckClamp() {
  const rt::Vec2 p = screenPos_;
  float edge = -1;
  if (p.x < minX)
    edge = 180;
  else if (p.x > maxX)
    edge = 0;
  else if (p.y < minY)
    edge = 270;
  else if (p.y > maxY)
    edge = 90;
  if (edge >= 0) {
    ClampDirection = edge;
    onClamp.Raise();
  } else {
    onClamp.Raise();
    ClampDirection = -1;
  }
}

void WayPoint::Clamping() {
  // The edge only turns the arrow on; hiding stays the business of the
  // distance test, so a mark held at the edge does not flicker.
  const bool clamped = ClampDirection != -1;
  if (HideOnClamp) HideOnClamp->SetActive(!clamped);
  // The tap hint points at a mark over its animal; held at a side edge it
  // would have no room between the controls there.
  const bool atSide = ClampDirection == 0 || ClampDirection == 180;
  if (Pointer && hintWanted_) Pointer->SetActive(!atSide);
  if (!Arrow) return;
  Arrow->gameObject().SetActive(clamped);
  if (!clamped) return;
  Arrow->SetLocalEulerAngles({0, 0, ClampDirection});
  // On the rim of the mark's ring, on the side of the edge it is held at,
  // pointing out toward the animal; over the ring's middle it hid the mark.
  if (auto* r = Arrow->gameObject().GetComponent<rt::RectTransform>()) {
    const float a = ClampDirection * rt::kDeg2Rad;
    r->anchoredPosition = kRingCentre + rt::Vec2{std::cos(a), std::sin(a)} * kArrowOut;
  }
}

void WayPoint::HidePointer() {
  hintWanted_ = false;
  if (Pointer) Pointer->SetActive(false);
}

void WayPoint::OnDisable() {
  // Given back to the pool: the one-time hint must not come back with the
  // mark's next use.
  HidePointer();
}

void WayPoint::BtnClicked() {
  rt::Log::Info("BtnClicked");
  HidePointer();  // the player has found out what the hint shows
  if (GameManager::Instance) GameManager::Instance->SetTarget(target.get());
}

void WayPoint::Describe(rt::Json& out) const {
  out["target"] = target ? rt::Json(target->gameObject().name) : rt::Json(nullptr);
  out["Distance"] = Distance;
  out["isHide"] = isHide;
  out["ClampDirection"] = ClampDirection;
  out["screen"] = {screenPos_.x, screenPos_.y};
}

}  // namespace game
