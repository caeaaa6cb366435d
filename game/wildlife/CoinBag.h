#pragma once
// A coin bag worth 25 picked up by the lion; it comes back elsewhere 15 s
// later, except in the tutorial.
#include <array>

#include "core/Component.h"
#include "core/Object.h"

namespace rt {
class SceneObject;
}

namespace game {

class coin : public rt::Behaviour {
 public:
  static constexpr int kValue = 25;

  rt::Ref<rt::SceneObject> Bag;
  std::array<rt::Ref<rt::SceneObject>, 2> particles;

  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(rt::Collider& other) override;
  void Describe(rt::Json& out) const override;

 private:
  bool picked_ = false;
};

}  // namespace game
