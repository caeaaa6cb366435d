// Registration of the level session: content validators, templates and the
// runner's dump sections and steer target.
#include "core/Hooks.h"
#include "core/SceneObject.h"
#include "hud/GameUIManager.h"
#include "menus/MainMenu.h"
#include "menus/SoundContent.h"
#include "prefs/Prefs.h"
#include "profile/XpManager.h"
#include "scenes/CameraRigBuilder.h"
#include "scenes/SessionScenes.h"
#include "session/GameManager.h"
#include "session/LevelData.h"
#include "session/LevelObjectivesChecker.h"
#include "session/TimeManager.h"

namespace game {
namespace {

// The section becomes an empty object before the manager is looked up, so a dump taken outside a
// level still holds a valid, empty section.
void WriteSession(rt::Json& out) {
  out = rt::Json::object();
  auto* gm = GameManager::Instance;
  if (!gm) return;
  out["mode"] = GameManager::IsFreeMode() ? "Free" : "Career";
  out["level"] = MainMenu::levelNumber;
  out["isCompleted"] = GameManager::IsCompleted;
  out["enemyKilled"] = gm->EnemyKilled;
  out["pickedCoins"] = gm->PickedCoins;
}

// Describes the checker's ActiveObjective, not the entry in Objectives; only the count comes from
// that list. The remaining kills are listed by name, one entry per animal, so a type wanted twice
// appears twice.
void WriteObjectives(rt::Json& out) {
  out = rt::Json::object();
  auto* lo = LevelObjectivesChecker::Instance;
  if (!lo) return;
  const objData& a = lo->ActiveObjective;
  out["index"] = lo->CurrentObjectiveIndex;
  out["count"] = lo->Objectives.size();
  out["type"] = objTypeName(a.ObjType);
  rt::Json kills = rt::Json::array();
  for (EnemyType t : *a.SpecificEnemyToKill) kills.push_back(EnemyTypeName(t));
  out["remaining"] = std::move(kills);
  out["totalToKill"] = a.TotalEnemiesToKill;
  out["activeDestinationIndex"] = a.ActiveDestinationIndex;
  out["destinations"] = a.Destinations.size();
}

void WriteTimer(rt::Json& out) {
  out = rt::Json::object();
  auto* tm = TimeManager::Instance;
  if (!tm) return;
  out["running"] = tm->IstimeStart;
  out["remaining"] = tm->RemainingTime;
  // The raw remaining time is written above as well, so a reader need not parse the formatted
  // text.
  out["text"] = TimeManager::ConvertTime(tm->RemainingTime);
}

// The destination to reach now, while it is shown.
bool FindDestination(int, rt::Vec3& out) {
  auto* lo = LevelObjectivesChecker::Instance;
  if (!lo) return false;
  const objData& a = lo->ActiveObjective;
  const int i = a.ActiveDestinationIndex;
  // The index is checked as a signed number before the cast. With two destinations, 0 and 1 pass
  // while -1 and 2 mean there is no target.
  if (i < 0 || i >= static_cast<int>(a.Destinations.size())) return false;
  rt::SceneObject* d = a.Destinations[static_cast<size_t>(i)].get();
  // A destination that is itself active but sits under an inactive level root also counts as
  // hidden; out is then left untouched.
  if (!d || !d->activeInHierarchy()) return false;
  out = d->transform().position();
  return true;
}

}  // namespace

void RegisterSession() {
  RegisterLevelValidators();
  RegisterSoundContent();
  RegisterCameraTemplates();
  // A function is registered rather than a number, so the level is read at each call and follows
  // later changes of the menu's choice.
  XpManager::SetCareerLevelSource([] { return MainMenu::levelNumber; });
  rt::Hooks::RegisterSection("session", WriteSession);
  rt::Hooks::RegisterSection("objectives", WriteObjectives);
  rt::Hooks::RegisterSection("timer", WriteTimer);
  rt::Hooks::RegisterTarget("destination", FindDestination);
}

}  // namespace game
