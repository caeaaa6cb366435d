#pragma once
// The small floating health bar over a wild animal: shown only near the lion,
// always facing the camera.
#include <string>

#include "core/Component.h"
#include "core/Object.h"

namespace rt {
class SceneObject;
}

namespace game {

class Kavo_Health;
class FillImageEffect;

class Kavo_HealthBar final : public rt::Behaviour {
 public:
  static constexpr float kShowDistance = 30.0f;

  std::string EnemyHealthFill = "EnemyFillImg";  // the bar's template
  rt::Ref<FillImageEffect> FIE;                  // the copy's animated fill

  void UpdateHealthBar(Kavo_Health& _mhealth);
  void UpdateHealthBarDirect(Kavo_Health& _mhealth);

  void OnCreate() override;
  void OnLateFrame() override;
  void Describe(rt::Json& out) const override;

 private:
  rt::Ref<rt::SceneObject> bar_;
};

}  // namespace game
