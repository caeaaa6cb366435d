#pragma once
// The level session's part of the game: the splash (0), the menu (1) and the
// gameplay scene's session, cameras and interface (2), with their content
// validators, templates and the runner's hooks.
namespace game {

// Validators, templates, hooks; called by RegisterGame.
void RegisterSession();

void BuildSplashScene();
void BuildMainMenuScene();
// Everything of the gameplay scene except the world, which is built first.
void BuildGameplayScene();

}  // namespace game
