/*
 * Turns the physics contacts of the lion's sensor into zone events. A contact count per collider
 * lets EnterZone run on the first contact and LeaveZone on the last, and the zone's tag then
 * selects the drink button, the level objective or the tutorial's listeners. OnFrame drops zones
 * that were switched off.
 */
#include "session/TriggerCheck.h"

#include <algorithm>

#include "core/SceneObject.h"
#include "hud/GameUIManager.h"
#include "physics/Collider.h"
#include "session/LevelObjectivesChecker.h"

namespace game {

TriggerCheck::TutorialEvent TriggerCheck::OnTutorialCheckPoint;
TriggerCheck::TutorialEvent TriggerCheck::OnTutorialFinish;

void TriggerCheck::OnEnable() {
  // Contacts are re-reported after the sensor comes back.
  zones_.clear();
  // isWater keeps its value: if no water is reported again, OnFrame finds it true with a count of
  // 0 and hides the button.
  waterContacts = 0;
}

void TriggerCheck::OnFrame() {
  // A zone switched off leaves without a leave contact: forget it, so that it
  // counts again when it comes back.
  for (auto& z : zones_) {
    rt::Collider* c = z.collider.get();
    if (c && c->isActiveAndEnabled()) continue;
    // A volume already at 0 contacts was subtracted by LeaveZone, so it must not be subtracted
    // again.
    if (z.contacts > 0 && c && c->gameObject().tag == "Water" && waterContacts > 0) --waterContacts;
    z.contacts = 0;
  }
  zones_.erase(std::remove_if(zones_.begin(), zones_.end(), [](const Zone& z) { return z.contacts == 0; }),
               zones_.end());
  // LeaveZone does not run for a volume that was switched off, so the button is hidden here
  // instead.
  if (isWater && waterContacts == 0) {
    isWater = false;
    if (GameUIManager::Instance) GameUIManager::Instance->DrinkButtonSet(false);
  }
}

bool TriggerCheck::Entered(rt::Collider& zone) {
  // The first contact makes the count 1 and returns true, a second makes it 2 and returns false.
  // An entry that Left took to 0 is reused if the lion returns before OnFrame erases it.
  for (auto& z : zones_)
    if (z.collider.get() == &zone) return ++z.contacts == 1;
  zones_.push_back({&zone, 1});
  return true;
}

bool TriggerCheck::Left(rt::Collider& zone) {
  for (auto& z : zones_)
    if (z.collider.get() == &zone) {
      if (z.contacts > 0) --z.contacts;
      return z.contacts == 0;
    }
  return false;  // never entered
}

void TriggerCheck::OnTriggerEnter(rt::Collider& other) {
  if (Entered(other)) EnterZone(other);
}

void TriggerCheck::OnTriggerLeave(rt::Collider& other) {
  if (Left(other)) LeaveZone(other);
}

void TriggerCheck::EnterZone(rt::Collider& other) {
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

void TriggerCheck::LeaveZone(rt::Collider& other) {
  const auto& tag = other.gameObject().tag;
  if (tag == "Water") {
    if (waterContacts > 0) --waterContacts;
    // Crossing a seam takes the count through 1, 2, 1, and this return keeps the button until it
    // reaches 0.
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
  out["zones"] = static_cast<int>(zones_.size());
}

}  // namespace game
