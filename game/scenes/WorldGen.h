#pragma once
// Turns the world's content into its data, deterministically: the same
// content gives the same world, to the last bit.
#include <string>

#include "scenes/WorldConfig.h"
#include "scenes/WorldData.h"

namespace game {

// Throws rt::ContentError (naming content/world.json) when the content
// cannot make a playable world: a place under water, too few spawn points.
WorldData GenerateWorld(const WorldConfig& config);

namespace worldgen {
// The steps, in order; each reads what the previous ones made.
void ShapeTerrain(const WorldConfig& c, WorldData& w);
void CarveWater(const WorldConfig& c, WorldData& w);
void Scatter(const WorldConfig& c, WorldData& w);
}  // namespace worldgen

}  // namespace game
