#pragma once
// Scatters pooled rabbits on the ground around the player and keeps the
// shared toggle that alternates the bushes' swarms.
#include <vector>

#include "core/Component.h"
#include "core/Object.h"
#include "math/Vec.h"

namespace rt {
class SceneObject;
class Transform;
}  // namespace rt

namespace game {

class DynamicEnvManager : public rt::Behaviour {
 public:
  struct _record {
    rt::Ref<rt::Transform> SpawnPoint;
    rt::Ref<rt::SceneObject> Jugnoo;
  };

  std::vector<_record> Record;   // read by nothing
  float Dist = 0;                // read by nothing
  rt::Ref<rt::Transform> Player;
  bool isJugnoo = false;
  static DynamicEnvManager* Instance;
  int StartRabbits = 5;

  void StartSpawning(rt::Transform* player);
  void SpawnRabbits(int amount, rt::Transform* SpawnRef);

  void OnCreate() override;
  void OnBegin() override;
  void OnDestroy() override;
  void Describe(rt::Json& out) const override;
};

// Shared ground placement of rabbits and coin bags: a ray 50 units down from
// ref + right * r + up * 30 + forward * f. Returns 1 and the point on a
// "Ground" hit, 0 when the ray finds nothing (the item is skipped), -1 when it
// hits something else (draw again).
int GroundPlacement(const rt::Transform& ref, float r, float f, rt::Vec3& hit);

// Draws before an item that keeps landing on non-ground colliders is given up
// (a spot walled in by rocks would otherwise hang the frame).
inline constexpr int kMaxPlacementDraws = 32;

// The ambient spawners stand still once the level has ended.
bool AmbientStopped();

}  // namespace game
