// The family member a level may ask the lion to bring home: a lioness (mate)
// or a cub, following once the objectives enable it.
#include "anim/Animator.h"
#include "core/SceneObject.h"
#include "hud/MiniMap.h"
#include "lion/CreatureLook.h"
#include "lion/LionesFollow.h"
#include "nav/NavAgent.h"
#include "physics/CapsuleCollider.h"
#include "physics/RigidBody.h"
#include "physics/SphereCollider.h"
#include "session/LevelObjectivesChecker.h"
#include "wildlife/CreatureTemplates.h"

namespace game {

rt::SceneObject* BuildFamilyMember(familyMemberType kind, rt::Transform* parent) {
  const bool cub = kind == familyMemberType::Cub;
  auto* f = rt::SceneObject::Create(cub ? "Cub" : "Mate", parent);

  auto* rb = f->AddComponent<rt::RigidBody>();
  rb->SetIsKinematic(true);  // dynamic once it follows
  rb->SetUseGravity(false);
  rb->SetFreezeRotation(true);

  // A body to stand in the world (and to carry the trigger along).
  auto* body = f->AddComponent<rt::CapsuleCollider>();
  body->direction = rt::CapsuleCollider::Z;
  body->radius = cub ? 0.25f : 0.4f;
  body->height = cub ? 1.0f : 2.0f;
  body->center = {0, body->radius + 0.1f, 0};

  // Reaches destinations for the objectives.
  auto* zone = f->AddComponent<rt::SphereCollider>();
  zone->isTrigger = true;
  zone->center = {0, 0.5f, 0};
  zone->radius = cub ? 0.6f : 0.9f;

  auto* agent = f->AddComponent<rt::NavAgent>();
  agent->speed = LionesFollow::kRunSpeed;
  agent->radius = cub ? 0.35f : 0.5f;
  agent->height = cub ? 0.6f : 1.1f;
  agent->acceleration = 24.0f;
  agent->angularSpeed = 360.0f;

  auto* anim = f->AddComponent<rt::Animator>();
  anim->SetController("family");

  auto* look = f->AddComponent<CreatureLook>();
  look->build = cub ? "cub" : "lioness";
  look->size = cub ? rt::Vec3{1.1f, 0.6f, 0.45f} : rt::Vec3{2.1f, 1.05f, 0.75f};
  look->primary = {0.84f, 0.66f, 0.4f};
  look->secondary = {0.93f, 0.84f, 0.66f};
  look->accent = {0.3f, 0.2f, 0.12f};

  f->AddComponent<MiniMapItem>()->icon = "Family";

  auto* follow = f->AddComponent<LionesFollow>();
  follow->_anim = anim;
  follow->_agent = agent;
  follow->SetEnabled(false);  // the objectives start it
  return f;
}

}  // namespace game
