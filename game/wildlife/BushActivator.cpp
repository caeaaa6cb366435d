/*
 * Lends a pooled swarm to a bush on trigger enter and hands it back on leave, flipping one shared
 * flag so that successive swarms alternate in kind whichever bush they appear at.
 */
#include "wildlife/BushActivator.h"

#include "core/SceneObject.h"
#include "physics/Collider.h"
#include "wildlife/DynamicEnvManager.h"

namespace game {

void BushActivator::OnTriggerEnter(rt::Collider& other) {
  // While GO holds a swarm, further colliders entering neither spawn a second one nor flip the
  // shared flag.
  if (!other.gameObject().CompareTag("BushActivator") || GO || !Velto_ObjectPooler::Instance) return;
  bool wasJugnoo = false;
  if (auto* env = DynamicEnvManager::Instance) {
    wasJugnoo = env->isJugnoo;
    env->isJugnoo = !env->isJugnoo;
  }
  const objTypes kind = wasJugnoo ? objTypes::ButterFlies : objTypes::Jugnoo;
  GO = Velto_ObjectPooler::Instance->SpawnFromPool(kind, {0, 2, 0}, rt::Quat::Identity(), &transform());
  OT = kind;
}

void BushActivator::OnTriggerLeave(rt::Collider& other) {
  if (!other.gameObject().CompareTag("BushActivator") || !GO) return;
  if (Velto_ObjectPooler::Instance) Velto_ObjectPooler::Instance->FreeObj(OT, GO.get());
  GO.reset();
}

void BushActivator::Describe(rt::Json& out) const {
  out["swarm"] = GO ? objTypesName(OT) : "None";
}

}  // namespace game
