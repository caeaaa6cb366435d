#pragma once
// A bush that shows a butterfly or firefly swarm while the lion brushes it,
// alternating kinds across all the bushes of the scene.
#include "core/Component.h"
#include "core/Object.h"
#include "wildlife/Velto_ObjectPooler.h"

namespace game {

class BushActivator : public rt::Behaviour {
 public:
  rt::Ref<rt::SceneObject> GO;   // the swarm shown here, or none
  objTypes OT = objTypes::None;

  void OnTriggerEnter(rt::Collider& other) override;
  void OnTriggerLeave(rt::Collider& other) override;
  void Describe(rt::Json& out) const override;
};

}  // namespace game
