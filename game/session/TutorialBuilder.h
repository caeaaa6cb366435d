#pragma once
// Builds career level 1's object: the tutorial with its spawn point, check
// points, home and practice goat, and its hints, panels and buttons on the
// gameplay interface.
#include <string>

#include "scenes/LevelBuilder.h"

namespace rt {
class SceneObject;
}

namespace game {

struct TutorialData;
class GameUIManager;

// The inactive level object carrying GameTutorial. ui may be null (the
// tutorial's widgets then go under a canvas of their own).
rt::SceneObject* BuildTutorialLevel(const TutorialData& data, const std::string& objectName, const PlaceFinder& places,
                                    GameUIManager* ui);

}  // namespace game
