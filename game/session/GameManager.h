#pragma once
// The spine of the gameplay scene: picks career or free mode, activates the
// level's content, spawns the lion, points the cameras at it, holds the
// session counters and ends the level.
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Object.h"
#include "loop/Routine.h"
#include "session/Listeners.h"

namespace rt {
class SceneObject;
class Transform;
}  // namespace rt

namespace game {

class PlayerManager;
class EnemyManager;
class LionMainController;
class MiniMapView;

// The end-of-level notification: no arguments, no result.
using GameEnd = Listeners<>;

class GameManager : public rt::Behaviour {
 public:
  std::vector<rt::Ref<rt::SceneObject>> Levels;  // entry i is career level i + 1
  rt::Ref<rt::SceneObject> FreeMode;
  rt::Ref<rt::Transform> SpawnPointFreeMode;
  rt::Ref<rt::SceneObject> ActivePlayer;
  rt::Ref<rt::Transform> Head;          // held for content
  std::string CamAssistant;             // template copied once per spawned lion
  rt::Ref<PlayerManager> My_PlayerManager;
  rt::Ref<EnemyManager> My_EnemyManager;
  rt::Ref<MiniMapView> MiniMap;
  rt::Ref<LionMainController> My_BlendTreeController;
  rt::Ref<rt::SceneObject> Colls;       // hunt-only colliders, switched by the lion
  static bool IsCompleted;
  int EnemyKilled = 0;
  int PickedCoins = 0;
  static GameEnd OnGameEnd;
  static GameManager* Instance;
  rt::Ref<rt::Transform> Pelvis;
  rt::Ref<rt::Transform> FollowObj;
  // Career level 1's spawn point, until the tutorial level carries its own.
  rt::Ref<rt::Transform> TutorialSpawnPoint;

  void SwitchPlayer(rt::SceneObject* Player);
  void SetPlayerData();
  rt::Routine SetCamsTarget(rt::Transform* Cam);
  rt::Routine LevelStartCoroutine();
  // Where the level about to start puts the lion (null when it has none).
  rt::Transform* StartPoint() const;
  rt::Transform* GetHead() const;
  rt::Transform* GetActivePlayerPelvis() const;
  void objOK();
  void Kill() { EnemyKilled += 1; }
  void PicUpCoinsAdded() { PickedCoins += 25; }
  void SetLastKillEnemyLocation();
  void SetFamilyLocation();
  void GameEnder();
  void GameOver(bool Win);
  void SetTarget(rt::Transform* Target);

  // "ModeToPlay" as this manager reads it: a missing key means free mode.
  static bool IsFreeMode();

  void OnCreate() override;
  void OnBegin() override;
  void OnDestroy() override;
  void Describe(rt::Json& out) const override;

 private:
  // The level cannot start: say why and go back to the menu.
  void AbandonLevel(const std::string& why);
  // Spawns at the point or abandons the level; the lion or null.
  rt::SceneObject* SpawnOrAbandon(rt::Transform* point, const std::string& where);
  bool abandoned_ = false;
};

}  // namespace game
