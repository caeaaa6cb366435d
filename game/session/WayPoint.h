#pragma once
// An on-screen marker that follows a creature: at its projected position, held
// inside the screen's edges, labelled with the distance, faded out up close.
// Hunt marks are these, taken from the pool; tapping one picks the hunt target.
#include "core/Component.h"
#include "core/Object.h"
#include <vector>

#include "math/Vec.h"
#include "ui/Rect.h"
#include "session/Listeners.h"

namespace rt {
class SceneObject;
class Transform;
class Text;
class Image;
class CanvasGroup;
class CameraBrain;
}  // namespace rt

namespace game {

class WayPoint : public rt::Behaviour {
 public:
  float Hide_Range = 10;
  rt::Ref<rt::Image> UIWayPoint;
  rt::Ref<rt::Text> DistanceTxt;
  rt::Ref<rt::CameraBrain> cam;
  rt::Ref<rt::Transform> Arrow;
  rt::Ref<rt::SceneObject> HideOnClamp;  // hidden while the mark is held at an edge
  rt::Ref<rt::CanvasGroup> Group;
  rt::Vec3 offset{0, 2, 0};
  rt::Ref<rt::SceneObject> Pointer;      // the one-time hint
  rt::Ref<rt::Transform> Player;
  rt::Ref<rt::Transform> target;
  Listeners<> onClamp;
  float ClampDirection = -1;
  float Distance = 0;
  bool isHide = false;
  rt::Vec3 pos{};
  float minX = 0, maxX = 0, minY = 0, maxY = 0;

  Listeners<>& onClick() { return onClamp; }

  void BtnClicked();
  void CheckClamp();
  void Clamping();

  void OnCreate() override;
  void OnBegin() override;
  void OnPhysicsStep() override;
  void OnFrame() override;
  void OnDisable() override;
  void Describe(rt::Json& out) const override;

 private:
  // The rectangle that holds the marker on a screen of that size.
  void UpdateBounds(rt::Vec2 screen);
  float Above() const;  // from the mark's corner up to the top of what it shows
  float Below() const;  // and down to the bottom of its distance
  rt::Rect Footprint(rt::Vec2 corner) const;
  rt::Vec2 KeepClear(rt::Vec2 goal, rt::Vec2 screen) const;
  rt::Vec2 Settle(rt::Vec2 goal, const std::vector<rt::Rect>& keep) const;  // moved off each of `keep`
  static constexpr float kTextWidth = 160.0f;  // canvas units, as the mark is built
  static constexpr float kTextBelow = 24.0f;
  static constexpr float kHintTop = 180.0f;    // the hint's top over the mark's
  static constexpr float kHintAbove = 190.0f;  // room kept for it under the top controls
  rt::Vec2 markSize_{};
  mutable std::vector<rt::Rect> keep_;  // the rectangles a mark stays off, reused
  float unit_ = 1.0f;
  rt::Vec2 goal_{};
  bool hintWanted_ = false;  // the one-time tap hint is this mark's
  void HidePointer();
  rt::Vec2 screenPos_{};  // where UIWayPoint is drawn, screen pixels
  bool placed_ = false;
};

}  // namespace game
