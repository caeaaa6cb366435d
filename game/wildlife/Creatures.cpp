/*
 * Registers the content validators, the template builders and the runner's hooks in one call, and
 * builds the objects that carry the scene's managers. Each template is tied to a name, and the
 * pooler's entries refer to their prefabs by those same names. The manager builders also copy the
 * ambient settings from content into the new components.
 */
#include "wildlife/Creatures.h"

#include <algorithm>
#include <string>
#include <vector>

#include "anim/AnimatorController.h"
#include "content/ContentError.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "log/Log.h"
#include "physics/SphereCollider.h"
#include "session/LevelObjectivesChecker.h"
#include "wildlife/AmbientData.h"
#include "wildlife/BodySpacing.h"
#include "wildlife/BushActivator.h"
#include "wildlife/CoinsSpawner.h"
#include "wildlife/CreatureTemplates.h"
#include "wildlife/DynamicEnvManager.h"
#include "wildlife/EnemyDataScript.h"
#include "wildlife/EnemyManager.h"
#include "wildlife/Velto_ObjectPooler.h"

namespace game {
namespace {

void RegisterSpeciesTemplates() {
  const EnemyDataScript* table = nullptr;
  try {
    table = &EnemyDataScript::Get();
  } catch (const rt::ContentError& e) {
    // --check-content reports it; the game refuses to start on it.
    rt::Log::Error(e.what());
    // Only the species are left out then: the other templates are registered before this function
    // runs, and the hooks after it.
    return;
  }
  for (const EnemyData& species : table->Enemies) {
    // The builder outlives this loop, so it keeps its own copy of the species instead of a
    // reference into the table.
    const EnemyData copy = species;
    rt::RegisterTemplate(species.Prefab, [copy](rt::Transform* parent) { return BuildAnimal(copy, parent); });
  }
}

}  // namespace

void RegisterCreatures() {
  RegisterEnemyDataValidator();
  RegisterAmbientValidator();
  rt::anim::RegisterContentValidators(kAnimatorControllers);

  rt::RegisterTemplate(kLionTemplate, BuildLion);
  rt::RegisterTemplate(kFamilyMateTemplate,
                       [](rt::Transform* p) { return BuildFamilyMember(familyMemberType::Mate, p); });
  rt::RegisterTemplate(kFamilyCubTemplate,
                       [](rt::Transform* p) { return BuildFamilyMember(familyMemberType::Cub, p); });
  rt::RegisterTemplate(kMarkTemplate, BuildMark);
  rt::RegisterTemplate(kBloodTemplate, BuildBlood);
  rt::RegisterTemplate(kButterfliesTemplate, [](rt::Transform* p) { return BuildSwarm(false, p); });
  rt::RegisterTemplate(kFirefliesTemplate, [](rt::Transform* p) { return BuildSwarm(true, p); });
  rt::RegisterTemplate(kRabbitTemplate, BuildRabbit);
  rt::RegisterTemplate(kCoinBagTemplate, BuildCoinBag);
  rt::RegisterTemplate(kEnemyFillTemplate, BuildEnemyFill);
  RegisterSpeciesTemplates();
  RegisterCreatureHooks();
}

rt::SceneObject* BuildObjectPooler(rt::Transform* parent) {
  auto* o = rt::SceneObject::Create("Velto_ObjectPooler", parent);
  auto* pooler = o->AddComponent<Velto_ObjectPooler>();
  // The order matters: position k is paired with the objTypes value k, so this list must follow
  // the enum. The rabbit template at position 4, for instance, becomes the prefab of objTypes
  // value 4.
  const char* prefabs[6] = {kMarkTemplate,       kBloodTemplate,  kButterfliesTemplate,
                            kFirefliesTemplate, kRabbitTemplate, kCoinBagTemplate};
  pooler->Objects.resize(6);
  for (int k = 0; k < 6; ++k) {
    pooler->Objects[static_cast<size_t>(k)].objType = static_cast<objTypes>(k);
    pooler->Objects[static_cast<size_t>(k)].Prefab = prefabs[k];
  }
  return o;
}

rt::SceneObject* BuildEnemyManager(rt::Transform* parent) {
  auto* o = rt::SceneObject::Create("EnemyManager", parent);
  o->AddComponent<EnemyManager>();
  o->AddComponent<BodySpacing>();
  return o;
}

rt::SceneObject* BuildDynamicEnvManager(rt::Transform* parent) {
  auto* o = rt::SceneObject::Create("DynamicEnvManager", parent);
  auto* env = o->AddComponent<DynamicEnvManager>();
  const AmbientData& a = AmbientData::GetOrDefault();
  // StartSpawning reads this count for both the pool warm-up and the first batch, so it must be
  // set before that call.
  env->StartRabbits = a.rabbitsAroundPlayer;
  env->isJugnoo = a.swarmToggleStartsOn;
  return o;
}

rt::SceneObject* BuildCoinsSpawner(rt::Transform* parent) {
  auto* o = rt::SceneObject::Create("CoinsSpawner", parent);
  auto* spawner = o->AddComponent<CoinsSpawner>();
  // Takes effect when the spawner first gets a player; 0 means no opening batch.
  spawner->InitialBags = AmbientData::GetOrDefault().initialCoinBags;
  return o;
}

void AttachBushActivator(rt::SceneObject& bush, float radius) {
  // A second BushActivator on the same bush would answer each touch as well and show a swarm of
  // its own.
  if (bush.GetComponent<BushActivator>()) return;
  std::vector<rt::Collider*> colliders;
  bush.GetComponents<rt::Collider>(colliders);
  // A trigger the bush already has is kept at its own size, and radius then goes unused.
  const bool hasTrigger = std::any_of(colliders.begin(), colliders.end(), [](auto* c) { return c->isTrigger; });
  if (!hasTrigger) {
    auto* zone = bush.AddComponent<rt::SphereCollider>();
    zone->isTrigger = true;
    zone->isStatic = true;
    // Raised one unit above the bush's origin: with the default radius of 2.5 the unscaled zone
    // spans heights -1.5 to 3.5.
    zone->center = {0, 1, 0};
    zone->radius = radius;
  }
  bush.AddComponent<BushActivator>();
}

}  // namespace game
