#pragma once
// A full-screen overlay that fades in and out (during a hunt).
#include "core/Component.h"
#include "core/Object.h"
#include "loop/Routine.h"
#include "math/Vec.h"

namespace rt {
class Image;
}

namespace game {

class BlurEffect : public rt::Behaviour {
 public:
  rt::Ref<rt::Image> img;  // taken when the overlay begins
  rt::Color col{1, 1, 1, 0};
  bool isActive = false;
  bool reset = false;
  bool isBlurring = false;

  void blurIt();
  rt::Routine Blur();
  void Resat();

  void OnCreate() override;
  void OnBegin() override;
  void Describe(rt::Json& out) const override;
};

}  // namespace game
