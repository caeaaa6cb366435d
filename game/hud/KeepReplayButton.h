#pragma once
// The result panels' "KEEP REPLAY" button: asks the program that records the
// level (the client offers the "keep-replay" action) to keep its replay for
// good, then says it did. Where nothing records, the button stays inert.
#include "math/Vec.h"

namespace rt {
class Button;
class SceneObject;
}  // namespace rt

namespace game {

rt::Button* MakeKeepReplayButton(rt::SceneObject* panel, rt::Vec2 centre);  // centre from the panel's middle

}  // namespace game
