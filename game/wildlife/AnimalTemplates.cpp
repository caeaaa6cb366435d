// One template per species, built from its entry of the species table: body,
// mind (switched off until the spawner starts it), health with its floating
// bar and name, bite, call, minimap icon and the carcass's food collider.
#include <algorithm>
#include <string>

#include "anim/Animator.h"
#include "audio/AudioSource.h"
#include "core/SceneObject.h"
#include "hud/MiniMap.h"
#include "lion/CreatureLook.h"
#include "lion/Kavo_Bullet.h"
#include "lion/Kavo_Health.h"
#include "lion/Kavo_HealthBar.h"
#include "nav/NavAgent.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/RigidBody.h"
#include "physics/SphereCollider.h"
#include "ui/Text.h"
#include "ui/RectTransform.h"
#include "wildlife/CreatureTemplates.h"
#include "wildlife/EnemyAI.h"
#include "wildlife/EnemyDataScript.h"

namespace game {

rt::SceneObject* BuildAnimal(const EnemyData& species, rt::Transform* parent) {
  const EnemyLook& look = species.look;
  const EnemyTuning& t = species.tuning;
  const float length = look.size.x, height = look.size.y, width = look.size.z;

  auto* a = rt::SceneObject::Create(species.Prefab, parent);
  a->tag = "Enemy";

  // The navigation agent moves the body; physics only follows it.
  auto* rb = a->AddComponent<rt::RigidBody>();
  rb->SetIsKinematic(true);
  rb->SetUseGravity(false);
  rb->SetMass(std::max(20.0f, length * height * width * 120.0f));

  auto* body = a->AddComponent<rt::CapsuleCollider>();
  body->direction = rt::CapsuleCollider::Z;
  body->radius = std::max(0.2f, std::min(width, height) * 0.5f);
  body->height = std::max(length, body->radius * 2.0f);
  body->center = {0, height * 0.5f, 0};

  auto* agent = a->AddComponent<rt::NavAgent>();
  agent->speed = t.walkSpeed;
  agent->radius = std::max(0.3f, width * 0.6f);
  agent->height = std::max(0.5f, height);
  agent->acceleration = 20.0f;
  agent->angularSpeed = 240.0f;

  auto* anim = a->AddComponent<rt::Animator>();
  anim->SetController("animal");

  auto* skin = a->AddComponent<CreatureLook>();
  skin->build = look.build;
  skin->size = look.size;
  skin->primary = look.primary;
  skin->secondary = look.secondary;
  skin->accent = look.accent;

  auto* call = a->AddComponent<rt::AudioSource>();
  call->clip = t.call;
  call->mixerGroup = rt::MixerGroup::SFX;

  auto* icon = rt::SceneObject::Create("MapIcon", a);
  icon->AddComponent<MiniMapItem>()->icon = t.minimapIcon;

  auto* health = a->AddComponent<Kavo_Health>();

  auto* ai = a->AddComponent<EnemyAI>();
  ai->EnemyNameString = species.EnemyType;
  ai->FollowRange = t.followRange;
  ai->AttackRange = t.attackRange;
  ai->EnemyRunSpeed = t.runSpeed;
  ai->EnemyWalkSpeed = t.walkSpeed;
  ai->WildAnimal = t.wild;
  ai->Stats.Health = t.health;
  ai->Stats.Attack = t.attack;
  ai->StopDistance = t.stopDistance;
  ai->offsetDist = t.offsetDist;
  ai->_agent = agent;
  ai->_anim = anim;
  ai->_bodyCollider = body;
  ai->_call = call;
  ai->_mapIcon = icon;
  ai->SetEnabled(false);  // the spawner starts it

  // Overhead display: the floating health bar and the species label.
  auto* canvas = rt::SceneObject::Create("My_Canvas", a);
  canvas->transform().SetLocalPosition({0, height + 0.6f, 0});
  canvas->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
  auto* bar = canvas->AddComponent<Kavo_HealthBar>();
  auto* label = rt::SceneObject::Create("EnemyNameText", canvas);
  label->transform().SetLocalPosition({0, 30, 0});
  auto* labelRect = label->AddComponent<rt::RectTransform>();
  labelRect->sizeDelta = {240, 40};
  auto* text = label->AddComponent<rt::Text>();
  text->fontSize = 28;
  ai->My_Canvas = canvas;
  ai->EnemyNameText = text;

  if (t.hasBite) {
    auto* bite = rt::SceneObject::Create("AttackTrigger", a);
    bite->tag = "Enemy";  // an animal's zone: it hurts only the lion
    auto* zone = bite->AddComponent<rt::BoxCollider>();
    zone->isTrigger = true;
    zone->center = t.biteCenter;
    zone->size = t.biteSize;
    bite->AddComponent<Kavo_Bullet>();
    bite->SetActive(false);
    ai->attackTrigger = bite;
  }

  // The carcass: shown at death, where the lion's food sensor finds it.
  auto* food = rt::SceneObject::Create("Food", a);
  food->tag = "Food";
  auto* foodZone = food->AddComponent<rt::SphereCollider>();
  foodZone->isTrigger = true;
  foodZone->center = {0, height * 0.5f, 0};
  foodZone->radius = std::max(length, width) * 0.5f + 0.3f;
  food->SetActive(false);
  health->DeathObject = food;

  // Content bindings: death runs the mind's death, every change redraws the bar.
  rt::Ref<EnemyAI> aiRef = ai;
  rt::Ref<Kavo_HealthBar> barRef = bar;
  health->OnDeath.AddListener([aiRef] {
    if (aiRef) aiRef->Die();
  });
  health->OnDamageTaken.AddListener([barRef](Kavo_Health& h) {
    if (barRef) barRef->UpdateHealthBar(h);
  });
  return a;
}

}  // namespace game
