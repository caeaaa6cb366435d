#include "wildlife/DynamicEnvManager.h"

#include "core/SceneObject.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "random/Random.h"
#include "scenes/World.h"
#include "session/GameManager.h"
#include "wildlife/Creatures.h"
#include "wildlife/Velto_ObjectPooler.h"

namespace game {

namespace {
constexpr int kSwarmsAtOnce = 4;
}  // namespace

DynamicEnvManager* DynamicEnvManager::Instance = nullptr;

int GroundPlacement(const rt::Transform& ref, float r, float f, rt::Vec3& hit) {
  const rt::Vec3 from = ref.position() + ref.right() * r + ref.up() * 30.0f + ref.forward() * f;
  rt::RaycastHit h;
  if (!rt::Physics::Raycast(from, rt::Vec3::Down(), 50.0f, h)) return 0;
  if (!h.collider || !h.collider->gameObject().CompareTag("Ground")) return -1;
  hit = h.point;
  return 1;
}

bool AmbientStopped() { return GameManager::Instance && GameManager::IsCompleted; }

void DynamicEnvManager::OnCreate() { Instance = this; }

// The world's bushes come without their swarm behaviour; the scene's ambient
// manager wakes them.
void DynamicEnvManager::OnBegin() {
  if (World::Instance)
    for (rt::SceneObject* bush : World::Instance->bushes)
      if (bush) AttachBushActivator(*bush);
}

void DynamicEnvManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void DynamicEnvManager::StartSpawning(rt::Transform* player) {
  if (player) Player = player;
  // A rabbit that runs off calls its successor before it is back in the
  // pool, so play needs one more than the start.
  if (Player && Velto_ObjectPooler::Instance) {
    Velto_ObjectPooler::Instance->Warm(objTypes::Rabbits, StartRabbits + 1);
    // The bushes the lion brushes at once each show a swarm.
    Velto_ObjectPooler::Instance->Warm(objTypes::ButterFlies, kSwarmsAtOnce);
    Velto_ObjectPooler::Instance->Warm(objTypes::Jugnoo, kSwarmsAtOnce);
  }
  SpawnRabbits(StartRabbits, nullptr);
}

void DynamicEnvManager::SpawnRabbits(int amount, rt::Transform* SpawnRef) {
  rt::Transform* ref = SpawnRef ? SpawnRef : Player.get();
  if (!ref || !Velto_ObjectPooler::Instance || AmbientStopped()) return;
  for (int n = 0; n < amount; ++n) {
    for (int draw = 0; draw < kMaxPlacementDraws; ++draw) {
      const float r = static_cast<float>(rt::Random::Range(-20, 20));
      const float f = static_cast<float>(rt::Random::Range(5, 20));
      rt::Vec3 at;
      const int placed = GroundPlacement(*ref, r, f, at);
      if (placed < 0) continue;  // landed on a rock or a tree: draw again
      if (placed > 0)
        Velto_ObjectPooler::Instance->SpawnFromPool(objTypes::Rabbits, at, rt::Quat::Identity(), nullptr);
      break;
    }
  }
}

void DynamicEnvManager::Describe(rt::Json& out) const {
  out["isJugnoo"] = isJugnoo;
  out["player"] = Player ? Player->gameObject().name : "";
}

}  // namespace game
