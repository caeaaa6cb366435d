/*
 * Scatters pooled coin bags around the player's transform and tracks them in CoinSag. Setting a
 * player for the first time places the opening batch; after that a picked bag passes through
 * ScheduleRespawn to ReSpawn, which returns it to the pool and places one new bag. Placement needs
 * the pooler and ends once the level is completed.
 */
#include "wildlife/CoinsSpawner.h"

#include <algorithm>

#include "core/SceneObject.h"
#include "random/Random.h"
#include "wildlife/DynamicEnvManager.h"
#include "wildlife/Velto_ObjectPooler.h"

namespace game {

CoinsSpawner* CoinsSpawner::Instance = nullptr;

void CoinsSpawner::OnCreate() { Instance = this; }

void CoinsSpawner::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void CoinsSpawner::SetPlayerForCoins(rt::SceneObject* P) {
  Player = P ? &P->transform() : nullptr;
  // placedInitial_ keeps a later change of player from placing the batch again.
  if (Player && !placedInitial_ && InitialBags > 0) {
    placedInitial_ = true;
    SpawnMoneySag(InitialBags, nullptr);
  }
}

void CoinsSpawner::ScheduleRespawn(rt::SceneObject* GO, float delay) {
  rt::Ref<rt::SceneObject> bag = GO;
  Invoke([this, bag] { ReSpawn(bag.get()); }, delay);
}

void CoinsSpawner::ReSpawn(rt::SceneObject* GO) {
  // A null bag skips the clean-up but is still replaced by a new one.
  if (GO) {
    std::erase_if(CoinSag, [GO](const rt::Ref<rt::SceneObject>& r) { return r.get() == GO || !r; });
    if (Velto_ObjectPooler::Instance) Velto_ObjectPooler::Instance->FreeObj(objTypes::CoinSag, GO);
  }
  SpawnMoneySag(1, nullptr);
}

void CoinsSpawner::SpawnMoneySag(int amount, rt::Transform* SpawnRef) {
  rt::Transform* ref = SpawnRef ? SpawnRef : Player.get();
  if (!ref || !Velto_ObjectPooler::Instance || AmbientStopped()) return;
  for (int n = 0; n < amount; ++n) {
    // Only a hit on something other than ground draws again; a ray that finds nothing ends the
    // loop too, so fewer than amount bags may appear.
    for (int draw = 0; draw < kMaxPlacementDraws; ++draw) {
      // One draw for both axes: bags land on the reference's diagonal.
      const float rf = static_cast<float>(rt::Random::Range(-40, 40));
      rt::Vec3 at;
      const int placed = GroundPlacement(*ref, rf, rf, at);
      if (placed < 0) continue;
      if (placed > 0)
        if (auto* bag = Velto_ObjectPooler::Instance->SpawnFromPool(objTypes::CoinSag, at, rt::Quat::Identity(),
                                                                    nullptr))
          CoinSag.emplace_back(bag);
      break;
    }
  }
}

void CoinsSpawner::Describe(rt::Json& out) const {
  int shown = 0;
  for (auto& b : CoinSag) shown += b && b->activeInHierarchy() ? 1 : 0;
  out["bags"] = CoinSag.size();
  out["shown"] = shown;
  out["player"] = Player ? Player->gameObject().name : "";
}

}  // namespace game
