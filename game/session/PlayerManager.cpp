/*
 * Places the player's lion by casting a ray down onto the terrain and instantiating the roster's
 * prefab where it lands.
 */
#include "session/PlayerManager.h"

#include "core/SceneObject.h"
#include "core/World.h"
#include "log/Log.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "profile/PlayerDataScript.h"

namespace game {

PlayerManager* PlayerManager::instance = nullptr;

void PlayerManager::OnCreate() { instance = this; }

void PlayerManager::OnDestroy() {
  // Another manager may have registered itself since; its pointer must survive this one's
  // destruction.
  if (instance == this) instance = nullptr;
}

void PlayerManager::Describe(rt::Json& out) const {
  out["lion"] = playerData ? rt::Json(playerData->GamePlayPrefab) : rt::Json(nullptr);
}

rt::SceneObject* PlayerManager::SpawnPlayer(rt::Transform* SpawnPos) {
  if (!SpawnPos || !playerData) return nullptr;
  rt::RaycastHit hit;
  const rt::Vec3 from = SpawnPos->position() + rt::Vec3{0, 10, 0};
  // Starting 10 above with a length of 50 finds ground from 10 above the spawn point to 40 below
  // it.
  if (!rt::Physics::Raycast(from, rt::Vec3::Down(), 50, hit)) return nullptr;
  if (!hit.collider || !hit.collider->gameObject().CompareTag("Ground")) return nullptr;
  return rt::Instantiate(playerData->GamePlayPrefab, hit.point + rt::Vec3{0, 1, 0}, SpawnPos->rotation());
}

}  // namespace game
