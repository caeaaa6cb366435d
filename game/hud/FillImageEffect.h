#pragma once
// The on-screen bar that shows a FillBar: at once, or counting the shown value
// one unit per physics step toward the bar's value. It draws either through an
// image's fill amount (Fill) or by sliding an image sideways (Drag), with an
// optional "value / max" text.
#include "core/Component.h"
#include "core/Object.h"
#include "hud/FillBar.h"
#include "loop/Routine.h"

namespace rt {
class SceneObject;
class Text;
class Image;
class RectTransform;
}  // namespace rt

namespace game {

class FillImageEffect : public rt::Behaviour {
 public:
  enum class FillImgType { Fill = 0, Drag = 1 };

  FillImgType fillImgType = FillImgType::Fill;
  rt::Ref<rt::SceneObject> myFillObj;  // carries the bar's image
  rt::Ref<rt::Text> myText;            // optional
  float CrntValue = 0;                 // the value currently shown
  float speed = 1;                     // signed step per physics step while counting
  float Width = 0;                     // of myFillObj's rectangle, taken at creation
  bool isRunning = false;
  rt::Ref<rt::Image> myFillImg;
  rt::Ref<rt::RectTransform> RT;

  // Shows FB's value at once. While a count runs it only moves the shown value.
  void FillAmountDirect(const FillBar& FB);
  // Counts the shown value toward FB's value. FB is read on every step, so it
  // must outlive the count (the owner's own bar does).
  void FillAmount(const FillBar& FB, int SpeedMultiplier);
  rt::Routine FillImage(const FillBar* FB);
  rt::Routine DragImage(const FillBar* FB);

  void OnCreate() override;
  void Describe(rt::Json& out) const override;
};

}  // namespace game
