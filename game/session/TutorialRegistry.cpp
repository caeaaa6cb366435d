/*
 * Gives the runner a view into the tutorial. The callbacks look up GameTutorial::Instance each
 * time they are called, so they can be registered before a tutorial exists and simply report
 * nothing until then.
 */
#include "session/TutorialRegistry.h"

#include "core/Hooks.h"
#include "core/SceneObject.h"
#include "session/GameTutorial.h"
#include "session/TutorialData.h"
#include "wildlife/EnemyAI.h"
#include "lion/Kavo_Health.h"

namespace game {
namespace {

void WriteTutorial(rt::Json& out) {
  // Set before the early return, so the section is an empty object rather than stale data when
  // there is no tutorial.
  out = rt::Json::object();
  auto* t = GameTutorial::Instance;
  if (!t) return;
  t->Describe(out);
  if (t->Goat) {
    rt::Json goat = rt::Json::object();
    goat["active"] = t->Goat->activeSelf();
    if (auto* h = t->Goat->GetComponent<Kavo_Health>()) {
      goat["health"] = h->Health.CurrentValue;
      goat["dead"] = h->isdead;
    }
    out["goat"] = std::move(goat);
  }
}

bool FindCheckPoint(int, rt::Vec3& out) {
  auto* t = GameTutorial::Instance;
  if (!t) return false;
  // The order decides which point wins if more than one is shown; with none shown, out stays
  // untouched.
  for (const auto* o : {&t->Trigger1st, &t->FlyTrigger1, &t->HomeTrigger})
    if (*o && (*o)->activeInHierarchy()) {
      out = (*o)->transform().position();
      return true;
    }
  return false;
}

bool FindGoat(int, rt::Vec3& out) {
  auto* t = GameTutorial::Instance;
  if (!t || !t->Goat || !t->Goat->activeInHierarchy()) return false;
  out = t->Goat->transform().position();
  return true;
}

}  // namespace

void RegisterTutorial() {
  RegisterTutorialValidator();
  rt::Hooks::RegisterSection("tutorial", WriteTutorial);
  rt::Hooks::RegisterTarget("checkpoint", FindCheckPoint);
  rt::Hooks::RegisterTarget("goat", FindGoat);
}

}  // namespace game
