#include "scenes/GameScenes.h"

#include "core/SceneObject.h"
#include "loop/Engine.h"
#include "profile/RegisterProfile.h"
#include "scene/SceneManager.h"

namespace game {

void RegisterGame() {
  RegisterProfile();
  auto& scenes = rt::Engine::Get().scenes();
  scenes.Register(0, "Splash", [](rt::Scene&) { rt::SceneObject::Create("SplashLoading"); });
  scenes.Register(1, "MainMenu", [](rt::Scene&) { rt::SceneObject::Create("MainMenu"); });
  scenes.Register(2, "GamePlay", [](rt::Scene&) { rt::SceneObject::Create("GameManager"); });
}

}  // namespace game
