// The played lion (playerData.GamePlayPrefab): body and sensors, damage zones,
// effects, wings, head and jaw, health and animation.
#include <string>

#include "anim/Animator.h"
#include "audio/AudioSource.h"
#include "core/SceneObject.h"
#include "hud/GameUIManager.h"
#include "hud/MiniMap.h"
#include "lion/CreatureLook.h"
#include "lion/Kavo_Bullet.h"
#include "lion/Kavo_Health.h"
#include "lion/LionMainController.h"
#include "lion/ParticleEffect.h"
#include "lion/TrailEffect.h"
#include "physics/BoxCollider.h"
#include "physics/RigidBody.h"
#include "physics/SphereCollider.h"
#include "session/FoodCheck.h"
#include "session/TriggerCheck.h"
#include "wildlife/CreatureTemplates.h"

namespace game {
namespace {

rt::SceneObject* Child(const char* name, rt::SceneObject* parent, rt::Vec3 at, bool active = true) {
  auto* o = rt::SceneObject::Create(name, parent);
  o->transform().SetLocalPosition(at);
  o->SetActive(active);
  return o;
}

ParticleEffect* Effect(rt::SceneObject* o, const char* kind, bool playOnEnable) {
  auto* fx = o->AddComponent<ParticleEffect>();
  fx->kind = kind;
  fx->playOnEnable = playOnEnable;
  return fx;
}

}  // namespace

rt::SceneObject* BuildLion(rt::Transform* parent) {
  auto* lion = rt::SceneObject::Create("Lion", parent);
  lion->tag = "Player";

  auto* rb = lion->AddComponent<rt::RigidBody>();
  rb->SetMass(190);
  rb->SetFreezeRotation(true);
  rb->SetIsKinematic(true);  // the level start makes it dynamic

  auto* body = lion->AddComponent<rt::BoxCollider>();
  body->center = {0, 0.55f, 0};
  body->size = {0.9f, 1.1f, 2.3f};

  // The body sensor: water, destinations, the tutorial's marks, and the
  // ground it lands on. It reaches a little below the feet.
  auto* sensor = lion->AddComponent<rt::SphereCollider>();
  sensor->isTrigger = true;
  sensor->center = {0, 0.6f, 0};
  sensor->radius = 1.0f;
  lion->AddComponent<TriggerCheck>();

  auto* anim = lion->AddComponent<rt::Animator>();
  anim->SetController("lion");
  anim->applyRootMotion = true;

  auto* look = lion->AddComponent<CreatureLook>();
  look->build = "lion";
  look->size = {2.3f, 1.2f, 0.9f};
  look->primary = {0.82f, 0.62f, 0.34f};
  look->secondary = {0.45f, 0.26f, 0.1f};
  look->accent = {0.15f, 0.1f, 0.06f};

  auto* claws = lion->AddComponent<rt::AudioSource>();
  claws->clip = "LionAttack";
  claws->mixerGroup = rt::MixerGroup::SFX;

  lion->AddComponent<MiniMapItem>()->icon = "Lion";
  auto* health = lion->AddComponent<Kavo_Health>();
  auto* ctl = lion->AddComponent<LionMainController>();

  // Wings with their own animation.
  auto* wings = Child("Wings", lion, {0, 1.05f, -0.1f});
  wings->AddComponent<rt::Animator>()->SetController("wings");
  auto* wingLook = wings->AddComponent<CreatureLook>();
  wingLook->build = "wings";
  wingLook->size = {3.2f, 0.1f, 1.2f};
  wingLook->primary = {0.95f, 0.92f, 0.85f};
  wingLook->secondary = {0.8f, 0.72f, 0.6f};

  auto* head = Child("Head", lion, {0, 1.05f, 1.05f});
  auto* jaw = Child("LionJaw", head, {0, -0.25f, 0.35f});

  auto* food = Child("FoodSensor", lion, {0, 0, 0});
  auto* foodZone = food->AddComponent<rt::SphereCollider>();
  foodZone->isTrigger = true;
  foodZone->center = {0, 0.5f, 1.3f};
  foodZone->radius = 1.3f;
  food->AddComponent<FoodCheck>();

  auto* claw = Child("EnemyDamageBox", lion, {0, 0, 0}, false);
  auto* clawZone = claw->AddComponent<rt::BoxCollider>();
  clawZone->isTrigger = true;
  clawZone->center = {0, 0.6f, 1.7f};
  clawZone->size = {1.8f, 1.4f, 1.8f};
  claw->AddComponent<Kavo_Bullet>();

  auto* fire = Child("EnemyFireDamageBox", lion, {0, 0, 0}, false);
  auto* fireZone = fire->AddComponent<rt::BoxCollider>();
  fireZone->isTrigger = true;
  // From just ahead of the muzzle to six metres out, so a biter at the
  // lion's face is caught too.
  fireZone->center = {0, 0.8f, 3.6f};
  fireZone->size = {2.6f, 2.0f, 5.6f};
  fire->AddComponent<Kavo_Bullet>()->isFireBullet = true;

  auto* flame = Child("FireParticle", head, {0, 0, 0.4f}, false);
  Effect(flame, "Fire", false);

  auto* aura = Child("HuntAura", lion, {0, 0.6f, 0}, false);
  Effect(aura, "HuntAura", true);
  auto* dust = Child("HuntDust", lion, {0, 0.05f, -0.8f}, false);
  Effect(dust, "HuntDust", true);

  auto* trailObj = Child("Trail", lion, {0, 0.7f, -1.0f});
  auto* trail = trailObj->AddComponent<TrailEffect>();
  trail->SetEnabled(false);

  // What wakes the bushes' swarms as the lion brushes past.
  auto* brush = Child("BushActivator", lion, {0, 0, 0});
  brush->tag = "BushActivator";
  auto* brushZone = brush->AddComponent<rt::SphereCollider>();
  brushZone->isTrigger = true;
  brushZone->center = {0, 0.6f, 0};
  brushZone->radius = 1.2f;

  ctl->FireParticle = flame;
  ctl->EnemyDamageBox = claw;
  ctl->EnemyFireDamageBox = fire;
  ctl->HuntParticles = {aura, dust};
  ctl->_BoxCollider = body;
  ctl->myTrailEffect = trail;
  ctl->Wings = wings;
  ctl->Head = head;
  ctl->LionJaw = &jaw->transform();
  ctl->myRenderer = look;
  ctl->myWingsRenderer = wingLook;
  ctl->My_Kavo_Health = health;

  // Content bindings: the death runs the lion's death; every change of health
  // (hits and meals) refreshes the interface's bar.
  rt::Ref<LionMainController> ctlRef = ctl;
  health->OnDeath.AddListener([ctlRef] {
    if (ctlRef) ctlRef->OnDeath();
  });
  health->OnDamageTaken.AddListener([] {
    if (GameUIManager::Instance) GameUIManager::Instance->UpdateHealthFill();
  });
  return lion;
}

}  // namespace game
