#include "session/TriggerCheck.h"

#include "core/SceneObject.h"
#include "hud/GameUIManager.h"
#include "physics/Collider.h"
#include "session/LevelObjectivesChecker.h"

namespace game {

TriggerCheck::TutorialEvent TriggerCheck::OnTutorialCheckPoint;
TriggerCheck::TutorialEvent TriggerCheck::OnTutorialFinish;

void TriggerCheck::OnEnable() {
  // Contacts are re-reported after the sensor comes back.
  waterContacts = 0;
}

void TriggerCheck::OnTriggerEnter(rt::Collider& other) {
  const auto& tag = other.gameObject().tag;
  if (tag == "Water") {
    ++waterContacts;
    isWater = true;
    if (GameUIManager::Instance) GameUIManager::Instance->DrinkButtonSet(true);
  } else if (tag == "Destination") {
    if (LevelObjectivesChecker::Instance) LevelObjectivesChecker::Instance->DestinationComplete(false);
  } else if (tag == "TutorialTrigger") {
    OnTutorialCheckPoint.Raise();
  } else if (tag == "TutorialFinish") {
    OnTutorialFinish.Raise();
  }
}

void TriggerCheck::OnTriggerLeave(rt::Collider& other) {
  const auto& tag = other.gameObject().tag;
  if (tag == "Water") {
    if (waterContacts > 0) --waterContacts;
    if (!isWater || waterContacts > 0) return;
    if (GameUIManager::Instance) GameUIManager::Instance->DrinkButtonSet(false);
    isWater = false;
  } else if (tag == "PlayerSwitch") {
    if (GameUIManager::Instance) GameUIManager::Instance->PlayerSwitchSet(false);
  }
}

void TriggerCheck::Describe(rt::Json& out) const {
  out["isWater"] = isWater;
  out["waterContacts"] = waterContacts;
}

}  // namespace game
