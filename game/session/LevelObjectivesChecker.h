#pragma once
// One per level object (career level or free mode): the level's content and
// its objectives, run one after another — story, camera introduction, play.
#include <memory>
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Object.h"
#include "wildlife/EnemyType.h"

namespace rt {
class SceneObject;
class Transform;
}  // namespace rt

namespace game {

enum class objType { DestinationObj = 0, KillObj = 1 };
enum class familyMemberType { None = 0, Mate = 1, Cub = 2 };

const char* objTypeName(objType t);
// "None", "Mate", "Cub": shown to the player.
const char* familyMemberTypeName(familyMemberType t);

// A value record: copying it shares the kill list (as the stored objective and
// the active copy must), while the destination index is the copy's own.
struct objData {
  objType ObjType = objType::KillObj;
  int TotalEnemiesToKill = 0;
  std::vector<std::string> Story;
  std::shared_ptr<std::vector<EnemyType>> SpecificEnemyToKill = std::make_shared<std::vector<EnemyType>>();
  std::vector<rt::Ref<rt::SceneObject>> Destinations;
  int ActiveDestinationIndex = 0;

  void ActivateNextDestination();
  // Hides the reached destination; true when it was the last one.
  bool getDestinationsComplete();
  // Takes one DeadEnemy off the list; true while the objective is still open.
  bool hasRemainingEnemies(EnemyType DeadEnemy);
};

class LevelObjectivesChecker : public rt::Behaviour {
 public:
  rt::Ref<rt::SceneObject> PlayerSpawnPoint;
  std::string ObjectiveText;
  float LevelTime = 0;
  std::vector<EnemyType> EnemiesToSpawn;
  std::vector<rt::Ref<rt::Transform>> EnemySpawnPoints;
  objData ActiveObjective;
  std::vector<objData> Objectives;
  EnemyType TargetForEnemies = EnemyType::None;  // held for content
  EnemyType Villain = EnemyType::None;
  EnemyType Prey = EnemyType::None;
  int VillainAmount = 0;
  int PreyAmount = 0;
  float WildHealth = 1, WildAttack = 1;  // the level's toughening of its animals
  int CurrentObjectiveIndex = 0;
  familyMemberType FamilyMemberType = familyMemberType::None;
  rt::Ref<rt::Transform> FamilyMemberSpawnPoint;
  rt::Ref<rt::SceneObject> FamilyMember;
  int StartFollowAtDestNum = 0;
  bool MateIsHome = false;  // held for content
  static LevelObjectivesChecker* Instance;

  void ActivateNewObjective();
  void CamCallAndFamilyManagement();
  void CheckKillCompletedOrNot(EnemyType DeadEnemy);
  // After a villain took an animal: when the objectives still to play list
  // more of a species than remain alive, the race is lost and so is the level.
  void CheckStillWinnable();
  void DestinationComplete(bool FamilyHasReached);
  void ObjectiveComplete();
  rt::Transform* GetTarget(Role role) const;
  void SpawnEnemies();
  void SetFamily();
  bool HasFamily() const;
  void StartFollowing();
  void ActivateFamily();
  rt::SceneObject* GetFamily() const;
  int TotalObjectives() const { return static_cast<int>(Objectives.size()); }
  void ShowNewTask();
  void CelebrateWin();

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnBegin() override;
  void OnDestroy() override;
  void Describe(rt::Json& out) const override;

 private:
  int typingListener_ = 0;
  bool started_ = false;  // an objective has begun
};

}  // namespace game
