#pragma once
// The gameplay scene's interface: the controls, bars, texts, the story and
// pause panels and the result panels, wired to GameUIManager.
namespace rt {
class SceneObject;
}

namespace game {

class GameUIManager;
class TimeManager;
class MiniMapView;

struct GameUIParts {
  GameUIManager* ui = nullptr;
  MiniMapView* miniMap = nullptr;
};

// Builds the canvas "GameUI"; fills the timer's text and display group.
GameUIParts BuildGameUI(TimeManager& timer);

}  // namespace game
