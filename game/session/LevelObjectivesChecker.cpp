/*
 * Plays a level's objectives in order until the level is won or lost. ActivateNewObjective makes
 * the next one active and shows its story; when the typing effect ends, CamCallAndFamilyManagement
 * opens the first destination or starts the kill cutscene. Kills and reached destinations are then
 * reported from outside, and both kinds of objective move on through ObjectiveComplete. A separate
 * check ends the level early when too few living animals are left for the kill lists.
 */
#include "session/LevelObjectivesChecker.h"

#include <algorithm>
#include <map>

#include "anim/Animator.h"
#include "cameras/CameraManager.h"
#include "core/SceneObject.h"
#include "hud/GameUIManager.h"
#include "hud/MiniMap.h"
#include "hud/TypeWriterEffect.h"
#include "lion/LionesFollow.h"
#include "log/Log.h"
#include "menus/AudioManager.h"
#include "physics/RigidBody.h"
#include "prefs/Prefs.h"
#include "session/GameManager.h"
#include "session/TimeManager.h"
#include "wildlife/EnemyAI.h"
#include "wildlife/EnemyManager.h"

namespace game {

const char* objTypeName(objType t) { return t == objType::DestinationObj ? "DestinationObj" : "KillObj"; }

const char* familyMemberTypeName(familyMemberType t) {
  switch (t) {
    case familyMemberType::Mate: return "Mate";
    case familyMemberType::Cub: return "Cub";
    case familyMemberType::None: break;
  }
  return "None";
}

// ---- objData ----

void objData::ActivateNextDestination() {
  // Opens the destination the index already names; callers move the index first. An index out of
  // range does nothing.
  if (ActiveDestinationIndex < 0 || ActiveDestinationIndex >= static_cast<int>(Destinations.size())) return;
  if (auto* d = Destinations[static_cast<size_t>(ActiveDestinationIndex)].get()) d->SetActive(true);
}

// Closes the current destination, steps the index and returns true once none is left. With 2
// destinations the first call goes to index 1, opens it and returns false; the second reaches 2
// and returns true. The index must be in range on entry, which DestinationComplete checks
// beforehand.
bool objData::getDestinationsComplete() {
  if (auto* d = Destinations[static_cast<size_t>(ActiveDestinationIndex)].get()) {
    d->SetActive(false);
    RemoveMapItem(d);
  }
  ActiveDestinationIndex += 1;
  if (ActiveDestinationIndex >= static_cast<int>(Destinations.size())) return true;
  ActivateNextDestination();
  return false;
}

// Besides answering, this strikes the dead animal off the list, so it must be called once per
// kill.
bool objData::hasRemainingEnemies(EnemyType DeadEnemy) {
  auto& list = *SpecificEnemyToKill;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (*it == DeadEnemy) {
      // One kill removes one entry, so a species listed twice takes two kills. The loop has to
      // stop here because the erase invalidates the iterator.
      list.erase(it);
      break;
    }
  }
  const int killed = GameManager::Instance ? GameManager::Instance->EnemyKilled : 0;
  // Both demands must be met: with the list empty but 2 kills against a total of 3, the objective
  // stays open.
  return !list.empty() || killed < TotalEnemiesToKill;
}

// ---- LevelObjectivesChecker ----

LevelObjectivesChecker* LevelObjectivesChecker::Instance = nullptr;

void LevelObjectivesChecker::OnCreate() {
  Instance = this;
  RegisterOperation("ShowNewTask", [this] { ShowNewTask(); });
  RegisterOperation("CelebrateWin", [this] { CelebrateWin(); });
}

void LevelObjectivesChecker::OnDestroy() {
  // Clears the pointer only if it still refers to this object, so a checker created later keeps
  // its place.
  if (Instance == this) Instance = nullptr;
}

void LevelObjectivesChecker::OnEnable() {
  // The end of the typing effect is what sets an objective going. The handle is kept so that
  // OnDisable can remove this listener.
  typingListener_ = TypeWriterEffect::OnTypingEffectComplete.Add([this] { CamCallAndFamilyManagement(); });
}

void LevelObjectivesChecker::OnDisable() {
  TypeWriterEffect::OnTypingEffectComplete.Remove(typingListener_);
  typingListener_ = 0;
}

void LevelObjectivesChecker::OnBegin() {
  if (TimeManager::Instance) TimeManager::Instance->SetTotalTime(LevelTime);
  if (GameUIManager::Instance) GameUIManager::Instance->UpdateObjective();
  SetFamily();
  // The animals are spawned a second after the start, by which time the time limit and the family
  // member are already set.
  Invoke([this] { SpawnEnemies(); }, 1.0f);
}

void LevelObjectivesChecker::ActivateNewObjective() {
  if (GameUIManager::Instance) GameUIManager::Instance->UserInteraction(false);
  if (CurrentObjectiveIndex < 0 || CurrentObjectiveIndex >= static_cast<int>(Objectives.size())) {
    rt::Log::Error("LevelObjectivesChecker: no objective " + std::to_string(CurrentObjectiveIndex));
    return;
  }
  ActiveObjective = Objectives[static_cast<size_t>(CurrentObjectiveIndex)];
  // Until this is set no objective has been activated, and CheckKillCompletedOrNot and
  // CheckStillWinnable return without judging the level.
  started_ = true;
  if (GameUIManager::Instance) GameUIManager::Instance->ActivateStoryLines(ActiveObjective.Story);
}

void LevelObjectivesChecker::CamCallAndFamilyManagement() {
  if (HasFamily() && ActiveObjective.ActiveDestinationIndex == StartFollowAtDestNum) StartFollowing();
  auto* cm = CameraManager::Instance;
  if (ActiveObjective.ObjType == objType::KillObj) {
    rt::Log::Info("ActivatingKillObj");
    std::vector<rt::SceneObject*> animals;
    if (EnemyManager::Instance)
      animals = EnemyManager::Instance->GetSpecificEnemyTransforms(*ActiveObjective.SpecificEnemyToKill);
    if (cm) cm->StartKillObjStartCutScene(animals);
  } else {
    // The index is set first because ActivateNextDestination opens whichever destination it names.
    ActiveObjective.ActiveDestinationIndex = 0;
    ActiveObjective.ActivateNextDestination();
    if (cm) cm->StartDestinationObjStartCutScene(ActiveObjective.Destinations);
  }
}

void LevelObjectivesChecker::CheckKillCompletedOrNot(EnemyType DeadEnemy) {
  if (rt::Prefs::GetInt("ModeToPlay", 0) == 1) return;
  if (!started_ || ActiveObjective.ObjType != objType::KillObj) return;
  // Once the level has ended a late kill must not start the next objective.
  if (GameManager::IsCompleted) return;
  // The tests above must come first, since this call changes the kill list as well as reading it.
  if (!ActiveObjective.hasRemainingEnemies(DeadEnemy)) ObjectiveComplete();
}

void LevelObjectivesChecker::CheckStillWinnable() {
  if (rt::Prefs::GetInt("ModeToPlay", 0) == 1 || !started_ || GameManager::IsCompleted) return;
  auto* em = EnemyManager::Instance;
  if (!em) return;
  // What the objectives still to play list, against what is left alive.
  std::map<EnemyType, int> need;
  // Finished objectives are skipped. The max keeps a negative index from becoming a huge one in
  // the cast.
  for (size_t k = static_cast<size_t>(std::max(CurrentObjectiveIndex, 0)); k < Objectives.size(); ++k)
    if (Objectives[k].ObjType == objType::KillObj)
      for (EnemyType t : *Objectives[k].SpecificEnemyToKill) ++need[t];
  // Each living animal pays off one listed entry. Two entries against one survivor leave 1, so the
  // level is lost; species that no list names end below zero and are ignored.
  for (int k = 0; k < em->EnemyCount(); ++k)
    if (rt::SceneObject* o = em->EnemyAt(k))
      if (auto* ai = o->GetComponent<EnemyAI>(); ai && !ai->isDead) --need[ai->EnemyNameString];
  for (const auto& [type, missing] : need)
    if (missing > 0) {
      rt::Log::Info(std::string("no ") + EnemyTypeName(type) + " left for the objectives: the level is lost");
      if (GameManager::Instance) GameManager::Instance->GameOver(false);
      return;
    }
}

void LevelObjectivesChecker::DestinationComplete(bool FamilyHasReached) {
  MateIsHome = FamilyHasReached;
  if (GameManager::IsCompleted) return;
  // Only the destination being played can be reached.
  const int idx = ActiveObjective.ActiveDestinationIndex;
  if (idx < 0 || idx >= static_cast<int>(ActiveObjective.Destinations.size())) return;
  if (HasFamily()) {
    auto* follow = FamilyMember->GetComponent<LionesFollow>();
    // A family member that lags behind keeps the destination open, so the lion has to come back
    // for it. With a range of 40, a distance of 55 is refused and exactly 40 passes. A member
    // whose follow component is not enabled does not hold the lion up.
    if (follow && follow->isActiveAndEnabled() && follow->Distance > follow->FollowRange) {
      if (GameUIManager::Instance) GameUIManager::Instance->BringEmHome(familyMemberTypeName(FamilyMemberType));
      return;
    }
  }
  PlaySound("CheckPoint");
  // The call has already stepped the index when the follow test below reads it. With
  // StartFollowAtDestNum at 2, the family sets off once the second destination is reached,
  // provided a third one remains.
  if (ActiveObjective.getDestinationsComplete()) {
    ObjectiveComplete();
  } else if (HasFamily() && ActiveObjective.ActiveDestinationIndex == StartFollowAtDestNum) {
    StartFollowing();
  }
}

// The index rises before the test: after the last of 3 objectives it is 3, which no longer names
// one, and the level is won.
void LevelObjectivesChecker::ObjectiveComplete() {
  CurrentObjectiveIndex += 1;
  if (CurrentObjectiveIndex < static_cast<int>(Objectives.size()))
    ActivateNewObjective();
  else if (GameManager::Instance)
    GameManager::Instance->GameOver(true);
}

// Villains and prey are set on each other: a prey gets the first villain and a villain the first
// prey. If that entry is missing or empty the active player is the target, and without a player
// the result is null.
rt::Transform* LevelObjectivesChecker::GetTarget(Role role) const {
  if (auto* em = EnemyManager::Instance) {
    if (role == Role::Prey && !em->Villain.empty() && em->Villain.front()) return em->Villain.front().get();
    if (role == Role::Villain && !em->Prey.empty() && em->Prey.front()) return em->Prey.front().get();
  }
  auto* gm = GameManager::Instance;
  return gm && gm->ActivePlayer ? &gm->ActivePlayer->transform() : nullptr;
}

void LevelObjectivesChecker::SpawnEnemies() {
  if (!EnemyManager::Instance) return;
  std::vector<rt::Transform*> points;
  points.reserve(EnemySpawnPoints.size());
  for (auto& p : EnemySpawnPoints)
    if (p) points.push_back(p.get());
  // The scales are set before the spawn call so that they are in place when it runs.
  EnemyManager::Instance->HealthScale = WildHealth;
  EnemyManager::Instance->AttackScale = WildAttack;
  EnemyManager::Instance->SpawnEnemies(EnemiesToSpawn, points, Villain, VillainAmount, Prey, PreyAmount, nullptr);
}

bool LevelObjectivesChecker::HasFamily() const { return static_cast<bool>(FamilyMember); }
rt::SceneObject* LevelObjectivesChecker::GetFamily() const { return FamilyMember.get(); }

void LevelObjectivesChecker::SetFamily() {
  // The spawn point's own object is taken as the family member; nothing is created. Without a
  // spawn point the level has no family.
  if (FamilyMemberSpawnPoint) FamilyMember = &FamilyMemberSpawnPoint->gameObject();
}

// Can be called again without harm, as it sets the same two states. The body stops being kinematic
// so that physics acts on it while it follows.
void LevelObjectivesChecker::StartFollowing() {
  if (!FamilyMember) return;
  if (auto* follow = FamilyMember->GetComponent<LionesFollow>()) follow->SetEnabled(true);
  if (auto* rb = FamilyMember->GetComponent<rt::RigidBody>()) rb->SetIsKinematic(false);
}

void LevelObjectivesChecker::ActivateFamily() {
  if (FamilyMember) FamilyMember->SetActive(true);
}

void LevelObjectivesChecker::ShowNewTask() {
  if (GameUIManager::Instance) GameUIManager::Instance->NextTask(static_cast<int>(Objectives.size()));
}

void LevelObjectivesChecker::CelebrateWin() {
  if (!FamilyMember) return;
  // Following is switched off before the member is placed, so that the component does not go on
  // steering it.
  if (auto* follow = FamilyMember->GetComponent<LionesFollow>()) follow->SetEnabled(false);
  if (auto* anim = FamilyMember->GetComponent<rt::Animator>()) anim->SetBool("Run", false);
  // Detached from its parent first, so the position below is not tied to one. A player at (100, 5,
  // 40) puts the member at (122, 8, 62).
  FamilyMember->transform().SetParent(nullptr);
  auto* gm = GameManager::Instance;
  if (gm && gm->ActivePlayer)
    FamilyMember->transform().SetPosition(gm->ActivePlayer->transform().localPosition() + rt::Vec3{22, 3, 22});
}

void LevelObjectivesChecker::Describe(rt::Json& out) const {
  out["CurrentObjectiveIndex"] = CurrentObjectiveIndex;
  out["objectives"] = Objectives.size();
  out["type"] = objTypeName(ActiveObjective.ObjType);
  rt::Json kills = rt::Json::array();
  // Lists the kills still open, since entries are struck off as animals die.
  for (EnemyType t : *ActiveObjective.SpecificEnemyToKill) kills.push_back(EnemyTypeName(t));
  out["SpecificEnemyToKill"] = std::move(kills);
  out["TotalEnemiesToKill"] = ActiveObjective.TotalEnemiesToKill;
  out["ActiveDestinationIndex"] = ActiveObjective.ActiveDestinationIndex;
  out["destinations"] = ActiveObjective.Destinations.size();
  out["LevelTime"] = LevelTime;
  out["FamilyMemberType"] = familyMemberTypeName(FamilyMemberType);
  out["hasFamily"] = HasFamily();
}

}  // namespace game
