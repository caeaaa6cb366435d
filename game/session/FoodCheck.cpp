#include "session/FoodCheck.h"

#include "core/SceneObject.h"
#include "hud/GameUIManager.h"
#include "session/GameManager.h"
#include "physics/Collider.h"

namespace game {

void FoodCheck::OnTriggerEnter(rt::Collider& other) {
  if (!other.gameObject().CompareTag("Food")) return;
  // The closing shot lays a carcass before the lion: once the level has
  // ended there is nothing to eat.
  if (GameManager::IsCompleted) return;
  isFood = true;
  DeadAnimal = other.gameObject().parentObject();
  if (GameUIManager::Instance) GameUIManager::Instance->EatButtonSet(true, 0);
  FoodCollider = &other.gameObject();
}

void FoodCheck::OnTriggerLeave(rt::Collider& other) {
  if (!other.gameObject().CompareTag("Food") || !isFood) return;
  if (GameUIManager::Instance) GameUIManager::Instance->EatButtonSet(false, 0);
  isFood = false;
}

void FoodCheck::Describe(rt::Json& out) const {
  out["isFood"] = isFood;
  out["DeadAnimal"] = DeadAnimal ? rt::Json(DeadAnimal->name) : rt::Json(nullptr);
}

}  // namespace game
