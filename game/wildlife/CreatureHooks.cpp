// What the headless runner can see of the creatures and do with them: the
// "lion" and "enemies" dump sections, the "animal" and "family" steer targets
// and the "tap-mark" action.
#include <algorithm>
#include <vector>

#include "core/Hooks.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "lion/LionMainController.h"
#include "lion/LionesFollow.h"
#include "session/GameManager.h"
#include "session/LevelObjectivesChecker.h"
#include "ui/Button.h"
#include "wildlife/CreatureTemplates.h"
#include "wildlife/EnemyAI.h"
#include "wildlife/EnemyManager.h"

namespace game {
namespace {

LionMainController* ActiveLion() {
  if (GameManager::Instance && GameManager::Instance->My_BlendTreeController)
    return GameManager::Instance->My_BlendTreeController.get();
  return rt::FindObjectOfType<LionMainController>();
}

EnemyAI* LivingAnimal(int index) {
  if (EnemyManager::Instance) {
    rt::SceneObject* o = EnemyManager::Instance->EnemyAt(index);
    return o ? o->GetComponent<EnemyAI>() : nullptr;
  }
  // A scene without a spawner: the living animals in scene order.
  std::vector<EnemyAI*> all;
  rt::FindObjectsOfType<EnemyAI>(all, true);
  int k = 0;
  for (EnemyAI* ai : all) {
    if (ai->isDead) continue;
    if (k++ == index) return ai;
  }
  return nullptr;
}

void WriteLion(rt::Json& out) {
  out = rt::Json::object();
  if (LionMainController* lion = ActiveLion()) lion->Describe(out);
  // The family member walking with it, when the level has one.
  auto* objectives = LevelObjectivesChecker::Instance;
  if (objectives && objectives->FamilyMember)
    if (auto* follow = objectives->FamilyMember->GetComponent<LionesFollow>()) {
      rt::Json f;
      follow->Describe(f);
      f["enabled"] = follow->enabled();
      f["active"] = objectives->FamilyMember->activeInHierarchy();
      out["family"] = std::move(f);
    }
}

void WriteEnemies(rt::Json& out) {
  out = rt::Json::array();
  std::vector<EnemyAI*> living, dead;
  if (auto* em = EnemyManager::Instance) {
    for (int k = 0; k < em->EnemyCount(); ++k)
      if (auto* o = em->EnemyAt(k))
        if (auto* ai = o->GetComponent<EnemyAI>()) living.push_back(ai);
    for (auto& r : em->Spawned())
      if (r)
        if (auto* ai = r->GetComponent<EnemyAI>(); ai && ai->isDead) dead.push_back(ai);
  } else {
    std::vector<EnemyAI*> all;
    rt::FindObjectsOfType<EnemyAI>(all, true);
    for (EnemyAI* ai : all) (ai->isDead ? dead : living).push_back(ai);
  }
  LionMainController* lion = ActiveLion();
  auto fromLion = [lion](EnemyAI* ai) {
    return lion ? rt::Distance(lion->transform().position(), ai->transform().position()) : -1.0f;
  };
  // Whom it is after: the lion (-1) or the living animal at that index (-2 for none).
  auto targetIndex = [&living, lion](EnemyAI* ai) {
    if (!ai->ThePlayer) return -2;
    if (lion && ai->ThePlayer.get() == &lion->transform()) return -1;
    for (size_t k = 0; k < living.size(); ++k)
      if (ai->ThePlayer.get() == &living[k]->transform()) return static_cast<int>(k);
    return -2;
  };
  for (size_t k = 0; k < living.size(); ++k) {
    rt::Json e;
    living[k]->Describe(e);
    e["index"] = static_cast<int>(k);
    e["lionDistance"] = fromLion(living[k]);
    e["targetIndex"] = targetIndex(living[k]);
    out.push_back(std::move(e));
  }
  // Carcasses follow, outside the living list.
  for (EnemyAI* ai : dead) {
    rt::Json e;
    ai->Describe(e);
    e["index"] = -1;
    e["lionDistance"] = fromLion(ai);
    out.push_back(std::move(e));
  }
}

bool FindAnimal(int index, rt::Vec3& out) {
  EnemyAI* ai = LivingAnimal(index);
  if (!ai) return false;
  out = ai->transform().position();
  return true;
}

bool FindFamily(int, rt::Vec3& out) {
  auto* objectives = LevelObjectivesChecker::Instance;
  if (!objectives || !objectives->FamilyMember) return false;
  out = objectives->FamilyMember->transform().position();
  return true;
}

// Taps the animal's marker through its button, as a thumb would: only a
// marker that is out and whose button can react takes the tap.
bool TapMark(int index) {
  EnemyAI* ai = LivingAnimal(index);
  if (!ai || !ai->MarkisActivated || !ai->LockTargetBtn) return false;
  rt::SceneObject* mark = ai->LockTargetBtn.get();
  if (!mark->activeInHierarchy()) return false;
  auto* button = mark->GetComponentInChildren<rt::Button>();
  return button && button->Click();
}

}  // namespace

void RegisterCreatureHooks() {
  rt::Hooks::RegisterSection("lion", WriteLion);
  rt::Hooks::RegisterSection("enemies", WriteEnemies);
  rt::Hooks::RegisterTarget("animal", FindAnimal);
  rt::Hooks::RegisterTarget("family", FindFamily);
  rt::Hooks::RegisterAction("tap-mark", TapMark);
}

}  // namespace game
