#pragma once
// The simulation behind the physics components, stepped by the frame loop at
// the fixed step: it moves bodies, then compares the trigger overlaps with
// those of the previous step and delivers enter and leave contacts to the
// behaviours of both objects. Components join and leave it by themselves.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "loop/System.h"

namespace rt {

namespace physics_detail {
class WorldImpl;
}

class PhysicsWorld : public System {
 public:
  // The one world, registered with the engine on first use.
  static PhysicsWorld& Get();

  void FixedStep(float dt) override;
  void Shutdown() override;

  struct Stats {
    size_t colliders = 0;   // in the world
    size_t bodies = 0;
    size_t triggerPairs = 0;
    uint64_t steps = 0;
  };
  Stats stats() const;

  physics_detail::WorldImpl& impl() { return *impl_; }

 private:
  PhysicsWorld();
  ~PhysicsWorld() override;
  std::unique_ptr<physics_detail::WorldImpl> impl_;
};

}  // namespace rt
