#pragma once
// The lion's food sensor: notices a carcass in reach and offers the eat button.
#include "core/Component.h"
#include "core/Object.h"

namespace rt {
class SceneObject;
}

namespace game {

class FoodCheck : public rt::Behaviour {
 public:
  rt::Ref<rt::SceneObject> DeadAnimal;    // the parent of the food collider
  rt::Ref<rt::SceneObject> FoodCollider;  // the food collider's own object
  bool isFood = false;

  void OnTriggerEnter(rt::Collider& other) override;
  void OnTriggerLeave(rt::Collider& other) override;
  void Describe(rt::Json& out) const override;
};

}  // namespace game
