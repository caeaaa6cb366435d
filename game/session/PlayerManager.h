#pragma once
// Spawns the player's lion on the ground below a spawn point.
#include "core/Component.h"
#include "core/Object.h"

namespace rt {
class SceneObject;
class Transform;
}  // namespace rt

namespace game {

class PlayerDataScript;

class PlayerManager : public rt::Behaviour {
 public:
  const PlayerDataScript* playerData = nullptr;  // the roster; its GamePlayPrefab is the lion
  rt::Ref<rt::SceneObject> playerPickUpTrigger;  // held for content
  rt::Ref<rt::SceneObject> SpawnedPlayer;        // held for content
  static PlayerManager* instance;

  // A lion 1 unit above the "Ground" hit straight below SpawnPos (cast from 10
  // above, 50 long), facing as SpawnPos faces; null when the ray meets no
  // ground first.
  rt::SceneObject* SpawnPlayer(rt::Transform* SpawnPos);

  void OnCreate() override;
  void OnDestroy() override;
  void Describe(rt::Json& out) const override;
};

}  // namespace game
