#pragma once
// An animation state machine as authored in content/animators/<name>.json:
//
// {
//   "parameters": [ {"name": "vertical", "type": "float", "default": 0},
//                   {"name": "Jump", "type": "trigger"} ],          // float, bool, int, trigger
//   "defaultState": "Locomotion",                                    // optional: the first state
//   "states": [
//     {"name": "Locomotion", "loop": true, "speedParameter": "SpeedMultiplier",
//      "blend": {"parameter": "vertical", "entries": [
//         {"threshold": 0, "clip": "idle", "length": 2.0, "rootSpeed": 0},
//         {"threshold": 1, "clip": "run",  "length": 0.8, "rootSpeed": 7}]}},
//     {"name": "Jump", "clip": "jump", "length": 1.2, "loop": false, "rootSpeed": 3, "speed": 1}
//   ],
//   "transitions": [
//     {"from": "Any", "to": "Jump", "conditions": [{"param": "Jump", "op": "trigger"}], "duration": 0.1},
//     {"from": "Jump", "to": "Locomotion", "exitTime": 0.9, "duration": 0.2}
//   ],
//   "events": [ {"state": "Locomotion", "clip": "run", "time": 0.4, "operation": "PlayFootSound"} ]
// }
//
// Times are seconds; exitTime and offset are normalized state time. A
// transition needs conditions or an exitTime. Condition ops: ">", "<", "==",
// "!=" (with "value"), "true", "false", "trigger". Transitions from "Any" do
// not re-enter the state already playing unless "canTransitionToSelf".
// An event time is in seconds of its state (of its clip when "clip" names one
// entry of the state's blend; it then fires only while that clip weighs most).
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/ContentReader.h"

namespace rt {

enum class AnimParamType { Float, Bool, Int, Trigger };
const char* AnimParamTypeName(AnimParamType t);

struct AnimParamDef {
  std::string name;
  AnimParamType type = AnimParamType::Float;
  float defaultValue = 0;  // bools and triggers: 0 or 1; ints: whole
};

struct BlendEntry {
  float threshold = 0;
  std::string clip;
  float length = 1;
  float rootSpeed = 0;
};

struct AnimState {
  std::string name;
  std::string clip;        // single-clip states
  float length = 1;        // seconds (blend states: per entry)
  bool loop = false;
  float rootSpeed = 0;     // m/s along the body's forward axis at speed 1
  float speed = 1;         // playback multiplier of this state
  int speedParam = -1;     // index of a float parameter multiplying speed, or -1
  int blendParam = -1;     // index of the float parameter of a 1D blend, or -1
  std::vector<BlendEntry> blend;  // sorted by threshold
  bool IsBlend() const { return blendParam >= 0; }
};

enum class AnimConditionOp { Greater, Less, Equals, NotEqual, True, False, Trigger };

struct AnimCondition {
  int param = -1;
  AnimConditionOp op = AnimConditionOp::True;
  float value = 0;
};

struct AnimTransition {
  int from = -1;  // -1: any state
  int to = 0;
  std::vector<AnimCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 0;
  float duration = 0.25f;  // seconds
  float offset = 0;        // normalized start time in the target
  bool canTransitionToSelf = false;
};

struct AnimEvent {
  int state = 0;
  int clip = -1;  // blend entry index, or -1 for the state as a whole
  float time = 0;
  std::string operation;
};

struct AnimatorController {
  std::string name;
  std::string file;  // label used in messages
  std::vector<AnimParamDef> parameters;
  std::vector<AnimState> states;
  std::vector<AnimTransition> transitions;  // "Any" ones first, then in file order
  std::vector<AnimEvent> events;
  int defaultState = 0;

  int FindState(std::string_view stateName) const;
  int FindParameter(std::string_view paramName) const;
};

namespace anim {

// Parses and checks a controller; throws ContentError naming file and field.
std::shared_ptr<const AnimatorController> ParseController(const ContentReader& root, std::string name);
// "animators/<name>.json" under the content root, parsed once and cached.
std::shared_ptr<const AnimatorController> LoadController(std::string_view name);
void ClearControllerCache();
// Registers a content validator for every file under animators/ and for each
// of the required controllers, so one that is missing fails the check.
void RegisterContentValidators(std::span<const std::string_view> required = {});

}  // namespace anim
}  // namespace rt
