/*
 * Registers the content validators and each module's parts with the runtime, then gives the scene
 * manager a builder for each of the three scenes.
 */
#include "scenes/GameScenes.h"

#include "ads/RegisterAds.h"
#include "anim/AnimatorController.h"
#include "core/SceneObject.h"
#include "loop/Engine.h"
#include "menus/RegisterMenus.h"
#include "profile/RegisterProfile.h"
#include "scene/SceneManager.h"
#include "scenes/SessionScenes.h"
#include "scenes/World.h"
#include "session/TutorialRegistry.h"
#include "shop/RegisterShop.h"
#include "wildlife/Creatures.h"

namespace game {

void RegisterGame() {
  rt::anim::RegisterContentValidators(kAnimatorControllers);
  RegisterProfile();
  RegisterCreatures();
  RegisterSession();
  RegisterTutorial();
  RegisterWorld();
  RegisterAds();
  RegisterShop();
  RegisterMenus();
  auto& scenes = rt::Engine::Get().scenes();
  scenes.Register(0, "Splash", [](rt::Scene&) { BuildSplashScene(); });
  scenes.Register(1, "MainMenu", [](rt::Scene&) { BuildMainMenuScene(); });
  scenes.Register(2, "GamePlay", [](rt::Scene& scene) {
    // The world comes first: the level objects find its places.
    BuildWorld(scene);
    // Takes no scene: it finds the world's objects through the scene manager's creation target, so
    // it sees what BuildWorld has just made.
    BuildGameplayScene();
  });
}

}  // namespace game
