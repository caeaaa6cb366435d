/*
 * Runs a play session from the first frame to the result screen. OnBegin resets the session state
 * and starts LevelStartCoroutine, which obtains a lion through SpawnOrAbandon and hands it to
 * SwitchPlayer; that stores the lion and its controller before the cameras and the map are pointed
 * at it. If no lion can be placed, the start stops and AbandonLevel loads scene 1. The static
 * IsCompleted flag is shared with other classes: once it is set, GameOver ignores further calls
 * until the next OnBegin clears it.
 */
#include "session/GameManager.h"

#include "anim/Animator.h"
#include "cameras/CameraManager.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "hud/GameUIManager.h"
#include "hud/MiniMap.h"
#include "lion/LionMainController.h"
#include "lion/LionesFollow.h"
#include "log/Log.h"
#include "loop/Time.h"
#include "math/MathUtil.h"
#include "menus/AudioManager.h"
#include "menus/MainMenu.h"
#include "menus/SceneLoadManager.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "physics/RigidBody.h"
#include "prefs/Prefs.h"
#include "services/Analytics.h"
#include "session/GroundSnap.h"
#include "session/LevelObjectivesChecker.h"
#include "session/PlayerManager.h"
#include "wildlife/DynamicEnvManager.h"
#include "wildlife/EnemyManager.h"

namespace game {
namespace {

// The ground straight below from, within maxDistance; false when the first
// thing met is not ground.
bool GroundBelow(rt::Vec3 from, float maxDistance, rt::Vec3& point) {
  rt::RaycastHit hit;
  if (!rt::Physics::Raycast(from, rt::Vec3::Down(), maxDistance, hit)) return false;
  if (!hit.collider || !hit.collider->gameObject().CompareTag("Ground")) return false;
  // Written only on success, so callers must test the result before using the point.
  point = hit.point;
  return true;
}

std::string ModeText() {
  if (GameManager::IsFreeMode()) return "Free ";
  return "Career-level : " + std::to_string(MainMenu::levelNumber);
}

}  // namespace

// Static, so these outlive the scene's manager; OnBegin has to reset the flag for each new level.
bool GameManager::IsCompleted = false;
GameEnd GameManager::OnGameEnd;
GameManager* GameManager::Instance = nullptr;

// Only a stored 0 means career; any other value is free mode.
bool GameManager::IsFreeMode() { return rt::Prefs::GetInt("ModeToPlay", 1) != 0; }

void GameManager::OnCreate() {
  Instance = this;
  // Operations content binds to buttons and events.
  RegisterOperation("objOK", [this] { objOK(); });
  RegisterOperation("Kill", [this] { Kill(); });
  RegisterOperation("PicUpCoinsAdded", [this] { PicUpCoinsAdded(); });
  // Ends the level at once, for tools that show the result screens.
  RegisterOperation("GameOverWon", [this] { GameOver(true); });
  RegisterOperation("GameOverLost", [this] { GameOver(false); });
}

void GameManager::OnDestroy() {
  // A newer manager may already have taken the slot in its own OnCreate; clearing it regardless
  // would wipe that one out.
  if (Instance == this) Instance = nullptr;
}

void GameManager::OnBegin() {
  // Left true from the last level, this would make GameOver ignore the end of the new one.
  IsCompleted = false;
  rt::Time::SetTimeScale(1);
  if (AudioManager::instance) {
    AudioManager::instance->StopSound("MainMenu");
    AudioManager::instance->PlaySound("GamePlay");
  }
  EnemyKilled = 0;
  StartRoutine(LevelStartCoroutine());
}

void GameManager::AbandonLevel(const std::string& why) {
  // Only the first reason is logged and only one scene load is requested, however many start steps
  // fail.
  if (abandoned_) return;
  abandoned_ = true;
  rt::Log::Error(why + "; back to the main menu");
  LoadScene(1);
}

rt::SceneObject* GameManager::SpawnOrAbandon(rt::Transform* point, const std::string& where) {
  // Authored spots carry map coordinates; their height is the ground's.
  if (point) GroundSnap::Snap(*point);
  // A missing player manager, a missing point and a failed spawn all end up as null and share the
  // handling below.
  rt::SceneObject* lion = My_PlayerManager && point ? My_PlayerManager->SpawnPlayer(point) : nullptr;
  if (!lion) {
    std::string why = "The level cannot start: no lion could be spawned at " + where;
    if (point) {
      const rt::Vec3 p = point->position();
      why += " (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) +
             "): no ground below it";
    } else {
      why += ": the spawn point is missing";
    }
    AbandonLevel(why);
  }
  // When this is null the level has already been abandoned, so callers only need to stop.
  return lion;
}

// Makes the same choice as LevelStartCoroutine without starting anything. It asks the level's own
// object for its checker, not the shared Instance, so it does not depend on which level is active.
rt::Transform* GameManager::StartPoint() const {
  if (rt::Prefs::GetInt("ModeToPlay", 1) != 0) return SpawnPointFreeMode.get();
  const int n = MainMenu::levelNumber;
  if (n == 1) return TutorialSpawnPoint.get();
  // Levels are numbered from 1: with five entries, n = 5 reads index 4, while n = 0 and n = 6 give
  // null.
  if (n < 1 || n > static_cast<int>(Levels.size()) || !Levels[static_cast<size_t>(n - 1)]) return nullptr;
  auto* lo = Levels[static_cast<size_t>(n - 1)]->GetComponent<LevelObjectivesChecker>();
  return lo && lo->PlayerSpawnPoint ? &lo->PlayerSpawnPoint->transform() : nullptr;
}

rt::Routine GameManager::LevelStartCoroutine() {
  const bool free = rt::Prefs::GetInt("ModeToPlay", 1) != 0;
  if (free) {
    rt::SceneObject* lion = SpawnOrAbandon(SpawnPointFreeMode.get(), "the free-mode spawn point");
    // Leaving here also skips the objective, the analytics event and the stamina routine, none of
    // which make sense without a lion.
    if (!lion) co_return;
    SwitchPlayer(lion);
    if (CameraManager::Instance) CameraManager::Instance->SwitchVCam(_vCamTypes::StoryTellCam);
    if (FreeMode) FreeMode->SetActive(true);
    co_await rt::Wait(0.01f);
    if (LevelObjectivesChecker::Instance) LevelObjectivesChecker::Instance->ActivateNewObjective();
  } else {
    const int n = MainMenu::levelNumber;
    if (n < 1 || n > static_cast<int>(Levels.size()) || !Levels[static_cast<size_t>(n - 1)]) {
      AbandonLevel("The level cannot start: there is no career level " + std::to_string(n));
      co_return;
    }
    // The level is activated before the lion is spawned, because from level 2 on the spawn point
    // comes from LevelObjectivesChecker::Instance, which is read only after the wait.
    Levels[static_cast<size_t>(n - 1)]->SetActive(true);
    co_await rt::Wait(0.01f);
    // Level 1 takes its spawn point from this manager and starts no objective here; GameTutorial
    // drives its own steps.
    if (n == 1) {
      rt::SceneObject* lion = SpawnOrAbandon(TutorialSpawnPoint.get(), "the spawn point of career level 1");
      if (!lion) co_return;
      SwitchPlayer(lion);
      if (CameraManager::Instance) CameraManager::Instance->SwitchVCam(_vCamTypes::Ground);
    } else {
      auto* lo = LevelObjectivesChecker::Instance;
      rt::Transform* point = lo && lo->PlayerSpawnPoint ? &lo->PlayerSpawnPoint->transform() : nullptr;
      rt::SceneObject* lion =
          SpawnOrAbandon(point, "the spawn point of career level " + std::to_string(n));
      if (!lion) co_return;
      SwitchPlayer(lion);
      if (CameraManager::Instance) CameraManager::Instance->SwitchVCam(_vCamTypes::StoryTellCam);
      if (lo) lo->ActivateNewObjective();
      co_await rt::EndOfFrame();
    }
  }
  // Reached only once a lion is in place, so abandoned starts are not counted as started levels.
  rt::Analytics::LogEvent("Level-Started : Mode-" + ModeText());
  if (GameUIManager::Instance) GameUIManager::Instance->StartStaminaCo(My_BlendTreeController.get());
}

void GameManager::SwitchPlayer(rt::SceneObject* Player) {
  // Null clears the active player and leaves the cameras as they were.
  ActivePlayer = Player;
  if (!Player) return;
  // Must come before SetCamsTarget, whose GetHead call reads the controller stored here.
  SetPlayerData();
  rt::Transform& lion = Player->transform();
  rt::SceneObject* assistant = rt::Instantiate(CamAssistant, lion.position(), lion.rotation());
  // If the assistant cannot be created, the cameras follow the lion itself.
  StartRoutine(SetCamsTarget(assistant ? &assistant->transform() : &lion));
}

void GameManager::SetPlayerData() {
  if (!ActivePlayer) return;
  // A lion without this component leaves the reference null; GetHead and SetTarget both test for
  // that.
  My_BlendTreeController = ActivePlayer->GetComponent<LionMainController>();
  if (auto* c = My_BlendTreeController.get()) {
    c->SetEnabled(true);
    c->SetKinematic(false);
  }
  if (DynamicEnvManager::Instance) DynamicEnvManager::Instance->StartSpawning(&ActivePlayer->transform());
}

rt::Routine GameManager::SetCamsTarget(rt::Transform* Cam) {
  rt::Ref<rt::Transform> cam = Cam;
  if (auto* cm = CameraManager::Instance) cm->ActivateMainCam();
  if (MiniMap) MiniMap->SetTarget(ActivePlayer.get());
  FollowObj = cam.get();
  co_await rt::EndOfFrame();
  // Looked up again after the wait, since the camera manager or the lion may be gone by the end of
  // the frame.
  auto* cm = CameraManager::Instance;
  if (!cm || !ActivePlayer) co_return;
  rt::Transform* lion = &ActivePlayer->transform();
  cm->SetWinCamLookAtAndFollow(_vCamTypes::Ground, lion);
  cm->Player = lion;
  // The calls for All come first so that the Ground and Fly targets below have the last word; in
  // the other order they could be overwritten.
  cm->SetVCamLookAt(_vCamTypes::All, lion);
  cm->SetVCamFollow(_vCamTypes::All, lion);
  cm->SetVCamLookAt(_vCamTypes::Ground, GetHead());
  cm->SetVCamFollow(_vCamTypes::Ground, FollowObj.get());
  cm->SetVCamLookAt(_vCamTypes::Fly, FollowObj.get());
  cm->SetVCamFollow(_vCamTypes::Fly, FollowObj.get());
}

rt::Transform* GameManager::GetHead() const {
  auto* c = My_BlendTreeController.get();
  return c && c->Head ? &c->Head->transform() : nullptr;
}

rt::Transform* GameManager::GetActivePlayerPelvis() const { return Pelvis.get(); }

void GameManager::objOK() {
  if (GameUIManager::Instance) GameUIManager::Instance->UserInteraction(true);
}

void GameManager::SetLastKillEnemyLocation() {
  if (!My_EnemyManager || !ActivePlayer) return;
  rt::SceneObject* enemy = My_EnemyManager->RecentlyKilled.get();
  if (!enemy) return;
  const rt::Transform& lion = ActivePlayer->transform();
  rt::Vec3 ground;
  // The ray starts 3 ahead of the lion and 2 above it and runs 10 down, so it finds ground from 2
  // above to 8 below the lion's height. Without a hit the body keeps its position but is still
  // turned and shown.
  if (GroundBelow(lion.position() + lion.forward() * 3.0f + rt::Vec3{0, 2, 0}, 10, ground))
    enemy->transform().SetPosition(ground);
  const rt::Vec3 own = enemy->transform().eulerAngles();
  // Lays the body across the lion's view. A lion at 300 degrees gives 390, which wraps to 30; the
  // body's own x and z angles are kept.
  const float yaw = rt::WrapAngle360(lion.eulerAngles().y + 90.0f);
  enemy->transform().SetEulerAngles({own.x, yaw, own.z});
  enemy->SetActive(true);
  if (auto* rb = enemy->GetComponent<rt::RigidBody>()) rb->SetIsKinematic(true);
}

void GameManager::SetFamilyLocation() {
  auto* lo = LevelObjectivesChecker::Instance;
  if (!lo || !lo->HasFamily() || !ActivePlayer) return;
  rt::SceneObject* fam = lo->FamilyMember.get();
  // Whatever could move the family member is switched off before it is placed; otherwise its
  // running, following or navigation could carry it away from the spot.
  if (auto* rb = fam->GetComponent<rt::RigidBody>()) rb->SetIsKinematic(true);
  if (auto* anim = fam->GetComponent<rt::Animator>()) anim->SetBool("Run", false);
  if (auto* follow = fam->GetComponent<LionesFollow>()) follow->SetEnabled(false);
  for (auto& c : fam->components())
    if (c->TypeName() == "NavAgent") c->SetEnabled(false);
  const rt::Transform& lion = ActivePlayer->transform();
  rt::Vec3 ground;
  // Three to the lion's left and two behind, with the same ray as for the last kill. If no ground
  // is found, it is still turned and shown where it stands.
  if (GroundBelow(lion.position() - lion.right() * 3.0f - lion.forward() * 2.0f + rt::Vec3{0, 2, 0}, 10, ground))
    fam->transform().SetPosition(ground);
  fam->transform().SetRotation(lion.rotation());
  fam->SetActive(true);
}

void GameManager::GameEnder() {
  // Set before the listeners run, so they already see the level as ended. There is no repeat guard
  // here: GameOver and the tutorial each check the flag before starting their ending.
  IsCompleted = true;
  OnGameEnd.Raise();
}

void GameManager::GameOver(bool Win) {
  // A level ends once: a late death, time-out or kill after the end must not
  // start a second result sequence or pay out twice.
  if (IsCompleted) {
    rt::Log::Warn(std::string("GameOver(") + (Win ? "won" : "lost") + ") after the level had ended: ignored");
    return;
  }
  GameEnder();
  const std::string mode = IsFreeMode() ? "Free " : "Career-level:" + std::to_string(MainMenu::levelNumber);
  rt::Analytics::LogEvent("GameOver Mode-" + mode);
  // Three kills pass 150 to the result screen.
  if (GameUIManager::Instance) GameUIManager::Instance->GameOver(Win, EnemyKilled * 50);
}

void GameManager::SetTarget(rt::Transform* Target) {
  if (auto* c = My_BlendTreeController.get()) c->TargetFound(Target);
}

void GameManager::Describe(rt::Json& out) const {
  out["mode"] = IsFreeMode() ? "Free" : "Career";
  out["level"] = MainMenu::levelNumber;
  out["IsCompleted"] = IsCompleted;
  out["EnemyKilled"] = EnemyKilled;
  out["PickedCoins"] = PickedCoins;
  out["ActivePlayer"] = ActivePlayer ? rt::Json(ActivePlayer->name) : rt::Json(nullptr);
}

}  // namespace game
