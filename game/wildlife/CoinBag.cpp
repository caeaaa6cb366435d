/*
 * Pays for a coin bag on the player's touch, swaps the bag for its particles and switches the
 * whole object off a second later; that switch-off runs OnDisable, which asks the spawner for a
 * replacement.
 */
#include "wildlife/CoinBag.h"

#include "core/SceneObject.h"
#include "lion/LionMainController.h"
#include "menus/AudioManager.h"
#include "physics/Collider.h"
#include "session/GameManager.h"
#include "wildlife/CoinsSpawner.h"

namespace game {
namespace {
constexpr float kSwitchOffDelay = 1.0f;
// Counted from the switch-off, so with kSwitchOffDelay the replacement is due 1 + 14 = 15 s after
// the pickup.
constexpr float kReturnDelay = 14.0f;
}  // namespace

void coin::OnEnable() {
  // Pooled bags are reused, so each enable has to undo the last pickup.
  picked_ = false;
  if (Bag) Bag->SetActive(true);
  for (auto& p : particles)
    if (p) p->SetActive(false);
}

void coin::OnTriggerEnter(rt::Collider& other) {
  // The lion enters with several colliders at once; the bag pays once.
  if (picked_ || !other.gameObject().CompareTag("Player")) return;
  picked_ = true;
  if (Bag) Bag->SetActive(false);
  for (auto& p : particles)
    if (p) p->SetActive(true);
  PlaySound("CoinPickUP");
  if (GameManager::Instance) GameManager::Instance->PickedCoins += kValue;
  Invoke([this] { gameObject().SetActive(false); }, kSwitchOffDelay);
}

void coin::OnDisable() {
  if (!picked_) return;
  if (InTutorialLevel()) return;
  if (CoinsSpawner::Instance) CoinsSpawner::Instance->ScheduleRespawn(&gameObject(), kReturnDelay);
}

void coin::Describe(rt::Json& out) const {
  out["picked"] = picked_;
  out["value"] = kValue;
}

}  // namespace game
