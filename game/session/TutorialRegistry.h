#pragma once
namespace game {

// The tutorial's content check and the runner's "tutorial" dump section and
// steer targets ("checkpoint": the check point or home shown now; "goat").
void RegisterTutorial();

}  // namespace game
