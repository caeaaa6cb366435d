#pragma once
// Places coin bags on the ground around its reference point (the active lion)
// and replaces picked ones.
#include <vector>

#include "core/Component.h"
#include "core/Object.h"

namespace rt {
class SceneObject;
class Transform;
}  // namespace rt

namespace game {

class CoinsSpawner : public rt::Behaviour {
 public:
  rt::Ref<rt::Transform> Player;
  static CoinsSpawner* Instance;
  std::vector<rt::Ref<rt::SceneObject>> CoinSag;
  int InitialBags = 6;   // placed the first time the reference point is set

  void SetPlayerForCoins(rt::SceneObject* P);
  void ReSpawn(rt::SceneObject* GO);
  void SpawnMoneySag(int amount, rt::Transform* SpawnRef);
  // ReSpawn(GO) after delay seconds (a picked bag is switched off and cannot
  // keep its own timer).
  void ScheduleRespawn(rt::SceneObject* GO, float delay);

  void OnCreate() override;
  void OnDestroy() override;
  void Describe(rt::Json& out) const override;

 private:
  bool placedInitial_ = false;
};

}  // namespace game
