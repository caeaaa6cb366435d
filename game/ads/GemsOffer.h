#pragma once
// The gems of a rewarded video (reward number 1, 100 gems), offered where a
// player looks for gems: beside the shop's gems tab.
namespace rt {
class Button;
class Transform;
}  // namespace rt

namespace game {

// A "FreeGems" button under `parent`, anchored at its top edge.
rt::Button* BuildFreeGemsOffer(rt::Transform* parent, float x, float y);

}  // namespace game
