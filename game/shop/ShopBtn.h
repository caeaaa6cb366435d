#pragma once
// The menu's shop button: a badge for a free chest, else for a free card,
// else the plain roof.
#include "core/Component.h"
#include "core/Object.h"
#include "loop/Routine.h"

namespace rt {
class SceneObject;
}

namespace game {

class ShopBtn : public rt::Behaviour {
 public:
  rt::Ref<rt::SceneObject> Roof;
  rt::Ref<rt::SceneObject> Chest;
  rt::Ref<rt::SceneObject> Card;

  void UpdateUI();
  rt::Routine UpdateUICo();

  void OnEnable() override;
  void Describe(rt::Json& out) const override;
};

}  // namespace game
