#include "physics/PhysicsWorld.h"

#include "loop/Engine.h"
#include "physics/detail/WorldImpl.h"

namespace rt {

PhysicsWorld& PhysicsWorld::Get() {
  // Lives to process end, like the engine, so late component teardown is safe.
  static PhysicsWorld* world = [] {
    auto* w = new PhysicsWorld();
    Engine::Get().AddSystem(w);
    return w;
  }();
  return *world;
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<physics_detail::WorldImpl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::FixedStep(float dt) { impl_->Step(dt); }
void PhysicsWorld::Shutdown() { impl_->Clear(); }

PhysicsWorld::Stats PhysicsWorld::stats() const {
  return {impl_->colliderCount(), impl_->bodyCount(), impl_->pairCount(), impl_->steps()};
}

}  // namespace rt
