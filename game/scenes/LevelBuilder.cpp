/*
 * Builds a level from its content as a scene object that starts inactive. BuildLevelObject makes
 * the root with its GroundSnap and LevelObjectivesChecker, copies the level's settings into the
 * checker, then adds the spawn points, the destinations and the optional family member beneath the
 * root. SpotMaker turns the content's spots into positions, asking the caller's PlaceFinder for
 * named places, so the world must be able to answer before a level is built. Whatever is placed is
 * also added to the snap's points.
 */
#include "scenes/LevelBuilder.h"

#include "core/SceneObject.h"
#include "hud/MiniMap.h"
#include "lion/LionesFollow.h"
#include "log/Log.h"
#include "math/Quat.h"
#include "physics/SphereCollider.h"
#include "session/GroundSnap.h"
#include "session/LevelObjectivesChecker.h"
#include "wildlife/CreatureTemplates.h"

namespace game {
namespace {

constexpr float kDestinationRadius = 7.0f;

// Holds plain pointers to BuildLevelObject's arguments and locals and owns nothing, so it must not
// outlive that call.
struct SpotMaker {
  const LevelData* level = nullptr;
  const std::string* file = nullptr;
  const PlaceFinder* places = nullptr;
  rt::SceneObject* parent = nullptr;
  GroundSnap* snap = nullptr;

  // Without a place, x and z are a map position; with one, they are offsets along the world's
  // axes, not turned by the place's yaw. A place at (100, 3, -40) with x 5 and z 0 gives (105, 3,
  // -40). An empty finder counts as a place not found, which leaves (5, 0, 0).
  rt::Vec3 Position(const LevelSpot& s) const {
    if (s.place.empty()) return {s.x, 0, s.z};
    rt::Transform* t = (*places) ? (*places)(s.place) : nullptr;
    if (!t) {
      rt::Log::Error(*file + ": place \"" + s.place + "\" is not in the world; using the map's centre");
      return {s.x, 0, s.z};
    }
    return t->position() + rt::Vec3{s.x, 0, s.z};
  }

  rt::SceneObject* Make(const std::string& name, const LevelSpot& s, rt::SceneObject* under = nullptr) const {
    auto* o = rt::SceneObject::Create(name, under ? under : parent);
    o->transform().SetPosition(Position(s));
    if (s.hasYaw) o->transform().SetRotation(rt::Quat::Euler(0, s.yaw, 0));
    snap->points.push_back(&o->transform());
    return o;
  }
};

}  // namespace

rt::SceneObject* BuildDestination(const std::string& name, rt::SceneObject* parent) {
  auto* d = rt::SceneObject::Create(name, parent);
  d->tag = "Destination";
  auto* trigger = d->AddComponent<rt::SphereCollider>();
  trigger->isTrigger = true;
  trigger->radius = kDestinationRadius;
  // With its centre raised by 1, the sphere still reaches sqrt(49 - 1), about 6.93, at the
  // marker's own height.
  trigger->center = {0, 1, 0};
  d->AddComponent<MiniMapItem>()->icon = "Destination";
  d->SetActive(false);  // shown one at a time by its objective
  return d;
}

rt::SceneObject* BuildLevelObject(const LevelData& level, const std::string& objectName, const PlaceFinder& places) {
  auto* root = rt::SceneObject::Create(objectName);
  auto* snap = root->AddComponent<GroundSnap>();
  auto* lo = root->AddComponent<LevelObjectivesChecker>();
  SpotMaker spots{&level, &level.file, &places, root, snap};

  lo->PlayerSpawnPoint = spots.Make("PlayerSpawnPoint", level.playerSpawn);
  lo->ObjectiveText = level.objectiveText;
  lo->LevelTime = level.levelTime;
  lo->EnemiesToSpawn = level.enemiesToSpawn;
  for (size_t i = 0; i < level.enemySpawnPoints.size(); ++i)
    lo->EnemySpawnPoints.push_back(
        &spots.Make("EnemySpawnPoint_" + std::to_string(i), level.enemySpawnPoints[i])->transform());
  lo->Villain = level.villain;
  lo->Prey = level.prey;
  lo->TargetForEnemies = level.targetForEnemies;
  lo->VillainAmount = level.villainAmount;
  lo->PreyAmount = level.preyAmount;
  lo->WildHealth = level.wildHealth;
  lo->WildAttack = level.wildAttack;

  for (size_t k = 0; k < level.objectives.size(); ++k) {
    const LevelObjectiveData& od = level.objectives[k];
    objData obj;
    obj.ObjType = od.type;
    obj.TotalEnemiesToKill = od.totalEnemiesToKill;
    obj.Story = od.story;
    *obj.SpecificEnemyToKill = od.specificEnemyToKill;
    for (size_t j = 0; j < od.destinations.size(); ++j) {
      const LevelSpot& s = od.destinations[j];
      const std::string name = "Destination_" + std::to_string(k) + "_" + std::to_string(j) +
                               (s.place.empty() ? std::string() : "_" + s.place);
      rt::SceneObject* d = BuildDestination(name, root);
      // BuildDestination makes these objects instead of Make, so the position and the snap point
      // are set here. A yaw given for a destination is not applied.
      d->transform().SetPosition(spots.Position(s));
      snap->points.push_back(&d->transform());
      obj.Destinations.push_back(d);
    }
    lo->Objectives.push_back(std::move(obj));
  }

  if (level.family) {
    const LevelFamilyData& f = *level.family;
    lo->FamilyMemberType = f.type;
    lo->StartFollowAtDestNum = f.startFollowAtDestNum;
    if (rt::SceneObject* fam = BuildFamilyMember(f.type, &root->transform())) {
      fam->transform().SetPosition(spots.Position(f.at));
      if (f.at.hasYaw) fam->transform().SetRotation(rt::Quat::Euler(0, f.at.yaw, 0));
      snap->points.push_back(&fam->transform());
      if (auto* follow = fam->GetComponent<LionesFollow>()) {
        follow->FollowRange = f.followRange;
        follow->SetEnabled(false);  // until the objectives start it
      }
      fam->SetActive(false);  // shown once the wildlife is out
      lo->FamilyMemberSpawnPoint = &fam->transform();
    }
  }
  // Activating the root later does not reveal the destinations or the family member: they were
  // switched off themselves and need their own SetActive.
  root->SetActive(false);
  return root;
}

}  // namespace game
