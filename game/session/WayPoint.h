#pragma once
// An on-screen marker that follows a creature: at its projected position, held
// inside the screen's edges, labelled with the distance, faded out up close.
// Hunt marks are these, taken from the pool; tapping one picks the hunt target.
#include "core/Component.h"
#include "core/Object.h"
#include "math/Vec.h"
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
  void HidePointer();
  rt::Vec2 screenPos_{};  // where UIWayPoint is drawn, screen pixels
  bool placed_ = false;
};

}  // namespace game
