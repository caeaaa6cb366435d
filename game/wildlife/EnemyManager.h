#pragma once
// The wildlife spawner of a level: creates the animals on their spawn points
// with their roles, keeps the list of living animals (index == MyId) and
// switches their minds on one per frame.
#include <vector>

#include "core/Component.h"
#include "core/Object.h"
#include "loop/Routine.h"
#include "wildlife/EnemyType.h"

namespace rt {
class SceneObject;
class Transform;
}  // namespace rt

namespace game {

class EnemyDataScript;

class EnemyManager : public rt::Behaviour {
 public:
  const EnemyDataScript* enemyData = nullptr;        // the species table (content by default)
  std::vector<rt::Ref<rt::Transform>> SpawnPoses;     // standard points, used up by spawning
  std::vector<rt::Ref<rt::SceneObject>> Enemies;      // living animals in spawn order
  float HealthScale = 1, AttackScale = 1;             // the level's toughening of the species figures
  static EnemyManager* Instance;
  std::vector<rt::Ref<rt::Transform>> Hero;           // never filled
  std::vector<rt::Ref<rt::Transform>> Villain;        // every villain spawned, dead ones too
  std::vector<rt::Ref<rt::Transform>> Prey;           // every prey spawned, dead ones too
  int i = 0;
  rt::Ref<rt::SceneObject> RecentlyKilled;

  void SpawnEnemies(const std::vector<EnemyType>& enemyType, const std::vector<rt::Transform*>& SpawnPos,
                    EnemyType villainType, int villainAmount, EnemyType preyType, int preyAmount,
                    rt::Transform* Parent);
  void RemoveEnemy(int Id, EnemyType EnemyNameString = EnemyType::None);
  std::vector<rt::SceneObject*> GetSpecificEnemyTransforms(const std::vector<EnemyType>& SpecificEnemyToKill);
  rt::SceneObject* getLastKilledEnemy() const;

  // The living animal at index, or null.
  rt::SceneObject* EnemyAt(int index) const;
  int EnemyCount() const { return static_cast<int>(Enemies.size()); }
  bool activationRunning() const { return activating_; }
  // Every animal spawned in this level, the dead ones included, in spawn order.
  const std::vector<rt::Ref<rt::SceneObject>>& Spawned() const { return spawned_; }

  void OnCreate() override;
  void OnDestroy() override;
  void Describe(rt::Json& out) const override;

 private:
  rt::SceneObject* SpawnOne(EnemyType type, rt::Transform* at, rt::Transform* parent, EnemyType villainType,
                            EnemyType preyType);
  rt::Routine ActivationSequence();
  bool activating_ = false;
  std::vector<rt::Ref<rt::SceneObject>> toActivate_;
  rt::Ref<rt::Transform> lastStandardPoint_;  // fallback once the standard points run out
  int overflow_ = 0;
  std::vector<rt::Ref<rt::SceneObject>> spawned_;
};

}  // namespace game
