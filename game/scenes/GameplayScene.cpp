// The gameplay scene (index 2): managers, cameras, interface and one level
// object per career level plus free mode, over the world built before it.
#include <string>

#include "ads/AdObjects.h"
#include "cameras/CameraManager.h"
#include "content/ContentError.h"
#include "core/SceneObject.h"
#include "hud/GameUIManager.h"
#include "hud/MiniMap.h"
#include "log/Log.h"
#include "loop/Engine.h"
#include "menus/SceneLoadManager.h"
#include "menus/SoundContent.h"
#include "profile/MetaManagers.h"
#include "profile/PlayerDataScript.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"
#include "scenes/CameraRigBuilder.h"
#include "scenes/HudBuilder.h"
#include "scenes/LevelBuilder.h"
#include "scenes/SessionScenes.h"
#include "scenes/World.h"
#include "session/GameManager.h"
#include "session/GameTutorial.h"
#include "session/LevelData.h"
#include "session/LevelObjectivesChecker.h"
#include "session/PlayerManager.h"
#include "session/TimeManager.h"
#include "session/TutorialBuilder.h"
#include "session/TutorialData.h"
#include "wildlife/Creatures.h"
#include "wildlife/EnemyManager.h"

namespace game {
namespace {

// Named places and spawn points of the world built earlier in this scene.
rt::Transform* FindInBuiltScene(const std::string& name) {
  // A place registered with the world wins over an object of the same name. Otherwise the first
  // match in the scene's list is used, and null comes back when neither search finds the name.
  if (rt::Transform* place = World::Place(name)) return place;
  rt::Scene* scene = rt::Engine::Get().scenes().creationTarget();
  if (!scene) return nullptr;
  for (const auto& o : scene->objects())
    if (o && o->name == name) return &o->transform();
  return nullptr;
}

void CollectStandardSpawnPoints(EnemyManager& em) {
  rt::Scene* scene = rt::Engine::Get().scenes().creationTarget();
  if (!scene) return;
  for (const auto& o : scene->objects())
    if (o && o->CompareTag("AnimalSpawn")) em.SpawnPoses.push_back(&o->transform());
}

}  // namespace

// Later steps take what earlier ones made: the timer goes into the interface, the interface into
// the ad objects and the tutorial, and the managers and minimap into GameManager. Content errors
// are caught per item and logged, so one bad file costs its own level and not the scene.
void BuildGameplayScene() {
  BuildMetaManagers();
  BuildAdObjects();
  BuildAudioManager();
  rt::SceneObject::Create("SceneLoadManager")->AddComponent<SceneLoadManager>();

  BuildObjectPooler();
  rt::SceneObject* enemies = BuildEnemyManager();
  BuildDynamicEnvManager();
  BuildCoinsSpawner();
  auto* em = enemies ? enemies->GetComponent<EnemyManager>() : nullptr;
  // The sweep sees only objects that exist at this point, so tagged objects made by the steps
  // below are not collected.
  if (em) CollectStandardSpawnPoints(*em);

  CameraManager* cameras = BuildCameraRig();
  (void)cameras;
  auto* timer = rt::SceneObject::Create("TimeManager")->AddComponent<TimeManager>();
  // Building the interface also sets the timer's TimerText and TimerUI, so the timer has to exist
  // first.
  GameUIParts ui = BuildGameUI(*timer);
  BuildRewardedAdObjects(&ui.ui->gameObject());

  auto* pm = rt::SceneObject::Create("PlayerManager")->AddComponent<PlayerManager>();
  try {
    // On a content error the assignment does not happen, and the scene goes on being built without
    // player data.
    pm->playerData = &PlayerDataScript::Get();
  } catch (const rt::ContentError& e) {
    rt::Log::Error(e.what());
  }

  auto* gm = rt::SceneObject::Create("GameManager")->AddComponent<GameManager>();
  gm->My_PlayerManager = pm;
  gm->My_EnemyManager = em;
  gm->MiniMap = ui.miniMap;
  gm->CamAssistant = kCamAssistantTemplate;
  gm->Colls = rt::SceneObject::Create("Colls", &gm->gameObject());

  // Level objects, all inactive until the level start picks one.
  auto* levels = rt::SceneObject::Create("Levels");
  const PlaceFinder places = FindInBuiltScene;
  // Every career level gets its slot before any is built, level n at index n - 1. A level that
  // fails to load leaves its own slot empty and does not shift the later ones.
  gm->Levels.resize(kCareerLevels);
  try {
    rt::SceneObject* tutorial = BuildTutorialLevel(LoadTutorial(), "Level_1", places, ui.ui);
    if (auto* t = tutorial->GetComponent<GameTutorial>(); t && t->TutorialSpawnPoint)
      gm->TutorialSpawnPoint = &t->TutorialSpawnPoint->transform();
    // Reached only when the tutorial was built without an error, so slot 0 is either a complete
    // level or empty.
    tutorial->transform().SetParent(&levels->transform());
    gm->Levels[0] = tutorial;
  } catch (const rt::ContentError& e) {
    rt::Log::Error(e.what());
  }
  for (int n = 2; n <= kCareerLevels; ++n) {
    // The try sits inside the loop, so an error ends one level only: if level 3 fails, Levels[2]
    // stays empty and level 4 still goes to Levels[3]. The loop starts at 2 because the tutorial
    // fills the first slot.
    try {
      rt::SceneObject* level = BuildLevelObject(LoadCareerLevel(n), "Level_" + std::to_string(n), places);
      level->transform().SetParent(&levels->transform());
      gm->Levels[static_cast<size_t>(n - 1)] = level;
    } catch (const rt::ContentError& e) {
      rt::Log::Error(e.what());
    }
  }
  try {
    const LevelData free = LoadFreeMode();
    rt::SceneObject* fm = BuildLevelObject(free, "FreeMode", places);
    fm->transform().SetParent(&levels->transform());
    gm->FreeMode = fm;
    // The spawn point is taken from the level's own checker. Without a checker or a point in it,
    // SpawnPointFreeMode is left as it was.
    if (auto* lo = fm->GetComponent<LevelObjectivesChecker>())
      if (lo->PlayerSpawnPoint) gm->SpawnPointFreeMode = &lo->PlayerSpawnPoint->transform();
  } catch (const rt::ContentError& e) {
    rt::Log::Error(e.what());
  }
}

}  // namespace game
