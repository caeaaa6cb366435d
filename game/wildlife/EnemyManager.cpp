#include "wildlife/EnemyManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/ContentError.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "log/Log.h"
#include "math/MathUtil.h"
#include "lion/Kavo_Bullet.h"
#include "random/Random.h"
#include "session/LevelObjectivesChecker.h"
#include "wildlife/EnemyAI.h"
#include "wildlife/EnemyDataScript.h"
#include "wildlife/Velto_ObjectPooler.h"

namespace game {

EnemyManager* EnemyManager::Instance = nullptr;

void EnemyManager::OnCreate() {
  Instance = this;
  if (!enemyData) {
    try {
      enemyData = &EnemyDataScript::Get();
    } catch (const rt::ContentError& e) {
      rt::Log::Error(e.what());
    }
  }
}

void EnemyManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

rt::SceneObject* EnemyManager::getLastKilledEnemy() const { return RecentlyKilled.get(); }

rt::SceneObject* EnemyManager::EnemyAt(int index) const {
  if (index < 0 || index >= EnemyCount()) return nullptr;
  return Enemies[static_cast<size_t>(index)].get();
}

rt::SceneObject* EnemyManager::SpawnOne(EnemyType type, rt::Transform* at, rt::Transform* parent,
                                        EnemyType villainType, EnemyType preyType) {
  std::string prefab = enemyData ? enemyData->getEnemyPrefab(type) : std::string();
  if (prefab.empty()) {
    rt::Log::Error(std::string("EnemyManager: no template for species ") + EnemyTypeName(type));
    return nullptr;
  }
  rt::Vec3 pos = at ? at->position() : transform().position();
  rt::Quat rot = at ? at->rotation() : transform().rotation();
  rt::SceneObject* animal = rt::Instantiate(prefab, pos, rot, parent);
  if (!animal) return nullptr;
  Enemies.emplace_back(animal);
  spawned_.emplace_back(animal);
  Role role = Role::None;
  if (type == villainType) {
    role = Role::Villain;
    Villain.emplace_back(&animal->transform());
  } else if (type == preyType) {
    role = Role::Prey;
    Prey.emplace_back(&animal->transform());
  }
  if (auto* ai = animal->GetComponent<EnemyAI>()) {
    ai->Stats.Health *= HealthScale;
    ai->Stats.Attack *= AttackScale;
    // The bite may have taken its damage from the species figures already.
    if (ai->attackTrigger)
      if (auto* bite = ai->attackTrigger->GetComponent<Kavo_Bullet>()) bite->Damage = ai->Stats.Attack;
    ai->SetInitData(i, at, role);
  }
  return animal;
}

void EnemyManager::SpawnEnemies(const std::vector<EnemyType>& enemyType, const std::vector<rt::Transform*>& SpawnPos,
                                EnemyType villainType, int villainAmount, EnemyType preyType, int preyAmount,
                                rt::Transform* Parent) {
  (void)villainAmount;
  (void)preyAmount;
  if (!Parent) Parent = &transform();
  const int count = static_cast<int>(enemyType.size());
  // Every animal may carry a hunt mark at once, and a kill shows blood: made
  // now, behind the loading screen, rather than in the middle of a fight.
  if (auto* pool = Velto_ObjectPooler::Instance) {
    pool->Warm(objTypes::Mark, count);
    pool->Warm(objTypes::BloodParticle, 2);
  }
  for (i = 0; i < count && i < static_cast<int>(SpawnPos.size()); ++i) {
    rt::Log::Info("Given Pos EnemyIndex i : " + std::to_string(i));
    rt::Log::Info("Given Pos PositionIndex i : " + std::to_string(i));
    SpawnOne(enemyType[static_cast<size_t>(i)], SpawnPos[static_cast<size_t>(i)], Parent, villainType, preyType);
  }
  for (; i < count; ++i) {
    // Drop points whose objects went away.
    std::erase_if(SpawnPoses, [](const rt::Ref<rt::Transform>& t) { return !t; });
    const EnemyType type = enemyType[static_cast<size_t>(i)];
    if (SpawnPoses.empty()) {
      // The level lists more animals than it has points: stand the rest in a
      // ring around the last point used rather than dropping them, so every
      // objective can still be met.
      rt::Transform* home = lastStandardPoint_ ? lastStandardPoint_.get()
                                               : (!SpawnPos.empty() ? SpawnPos.back() : &transform());
      rt::Log::Warn(std::string("EnemyManager: no standard spawn point left for animal ") + std::to_string(i) +
                    " (" + EnemyTypeName(type) + "); placed beside the last point used");
      rt::SceneObject* animal = SpawnOne(type, home, Parent, villainType, preyType);
      if (animal) {
        const float angle = static_cast<float>(overflow_ % 6) * 60.0f * rt::kDeg2Rad;
        const float radius = 3.0f * static_cast<float>(1 + overflow_ / 6);
        animal->transform().SetPosition(home->position() +
                                        rt::Vec3{std::cos(angle) * radius, 0, std::sin(angle) * radius});
      }
      ++overflow_;
      continue;
    }
    const int left = static_cast<int>(SpawnPoses.size());
    const int j = left > 1 ? rt::Random::Range(0, left - 1) : 0;
    rt::Log::Info("Standard Pos EnemyIndex i : " + std::to_string(i));
    rt::Log::Info("Standard Pos PositionIndex j : " + std::to_string(j));
    rt::Transform* point = SpawnPoses[static_cast<size_t>(j)].get();
    SpawnOne(type, point, Parent, villainType, preyType);
    lastStandardPoint_ = point;
    SpawnPoses.erase(SpawnPoses.begin() + j);
  }
  StartRoutine(ActivationSequence());
}

rt::Routine EnemyManager::ActivationSequence() {
  activating_ = true;
  // A snapshot: an animal killed before its turn drops out of Enemies, and
  // walking the live list would then skip the one behind it.
  toActivate_.assign(Enemies.begin(), Enemies.end());
  for (size_t k = 0; k < toActivate_.size(); ++k) {
    co_await rt::EndOfFrame{};
    rt::SceneObject* animal = toActivate_[k].get();
    EnemyAI* ai = animal ? animal->GetComponent<EnemyAI>() : nullptr;
    // A dead animal's mind stays off.
    if (ai && !ai->isDead) ai->SetEnabled(true);
  }
  toActivate_.clear();
  activating_ = false;
  if (LevelObjectivesChecker::Instance) LevelObjectivesChecker::Instance->ActivateFamily();
}

void EnemyManager::RemoveEnemy(int Id, EnemyType EnemyNameString) {
  (void)EnemyNameString;
  if (Id < 0 || Id >= EnemyCount()) {
    rt::Log::Warn("EnemyManager: RemoveEnemy of unknown index " + std::to_string(Id));
    return;
  }
  rt::SceneObject* dead = Enemies[static_cast<size_t>(Id)].get();
  RecentlyKilled = dead;
  if (dead)
    if (auto* ai = dead->GetComponent<EnemyAI>()) ai->ActivateMark(false, nullptr);
  Enemies.erase(Enemies.begin() + Id);
  // Keep MyId equal to the list index. Health and role stay as they are: a
  // death elsewhere neither heals an animal nor changes whom it hunts.
  for (int j = Id; j < EnemyCount(); ++j)
    if (auto* o = EnemyAt(j))
      if (auto* ai = o->GetComponent<EnemyAI>()) ai->MyId = j;
}

std::vector<rt::SceneObject*> EnemyManager::GetSpecificEnemyTransforms(
    const std::vector<EnemyType>& SpecificEnemyToKill) {
  rt::Log::Info("GetSpecificEnemyTransforms");
  std::vector<rt::SceneObject*> result;
  std::vector<int> picked;
  for (EnemyType wanted : SpecificEnemyToKill) {
    for (int k = 0; k < EnemyCount(); ++k) {
      if (std::find(picked.begin(), picked.end(), k) != picked.end()) continue;
      rt::SceneObject* o = EnemyAt(k);
      EnemyAI* ai = o ? o->GetComponent<EnemyAI>() : nullptr;
      if (!ai || ai->EnemyNameString != wanted) continue;
      picked.push_back(k);
      result.push_back(o);
      break;
    }
  }
  return result;
}

void EnemyManager::Describe(rt::Json& out) const {
  out["count"] = EnemyCount();
  out["spawnPoses"] = SpawnPoses.size();
  out["villains"] = Villain.size();
  out["prey"] = Prey.size();
  out["activating"] = activating_;
  out["recentlyKilled"] = RecentlyKilled ? RecentlyKilled->name : "";
}

}  // namespace game
