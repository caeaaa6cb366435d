#include "session/WayPoint.h"

#include <string>

#include "camera/CameraBrain.h"
#include "camera/Projection.h"
#include "core/SceneObject.h"
#include "log/Log.h"
#include "loop/Time.h"
#include "math/MathUtil.h"
#include "prefs/Prefs.h"
#include "session/GameManager.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui/Widgets.h"
#include "ui/Screen.h"

namespace game {

void WayPoint::OnCreate() {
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
  constexpr float kHintAbove = 190.0f;
  rt::Vec2 size{};
  float unit = 1.0f;
  if (UIWayPoint)
    if (auto* rtf = rt::ui::Rt(&UIWayPoint->gameObject())) {
      size = rtf->ScreenRect(screen).size();
      unit = rtf->ScaleFactor(screen);
    }
  const rt::Rect safe = rt::Screen::SafeArea(screen);
  minX = safe.x + size.x;
  maxX = safe.x + safe.width - size.x;
  minY = size.y;
  const bool hint = Pointer && Pointer->activeSelf();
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
  const rt::Vec2 goal{rt::Clamp(pos.x, minX - 2, maxX + 2), rt::Clamp(pos.y, minY - 2, maxY + 2)};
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
  if (!Arrow) return;
  Arrow->gameObject().SetActive(clamped);
  if (clamped) Arrow->SetLocalEulerAngles({0, 0, ClampDirection});
}

void WayPoint::HidePointer() {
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
