#pragma once
// Turns a level's content into its level object: an inactive scene object
// with LevelObjectivesChecker, its spawn points, destination markers and the
// family member, put on the ground when the level is activated.
#include <functional>
#include <string>

#include "session/LevelData.h"

namespace rt {
class SceneObject;
class Transform;
}  // namespace rt

namespace game {

// Finds a named place of the world (null when there is none).
using PlaceFinder = std::function<rt::Transform*(const std::string& name)>;

rt::SceneObject* BuildLevelObject(const LevelData& level, const std::string& objectName, const PlaceFinder& places);

// A destination marker: a trigger tagged "Destination" with a minimap item.
rt::SceneObject* BuildDestination(const std::string& name, rt::SceneObject* parent);

}  // namespace game
