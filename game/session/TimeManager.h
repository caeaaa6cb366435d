#pragma once
// The level timer: counts the level's time down while the player is in
// control, shows it as "mm : ss" and loses the level when it runs out.
#include <string>

#include "core/Component.h"
#include "core/Object.h"

namespace rt {
class SceneObject;
class Text;
}  // namespace rt

namespace game {

class TimeManager : public rt::Behaviour {
 public:
  float TotalTime = 0;
  rt::Ref<rt::Text> TimerText;
  bool IstimeStart = false;
  float RemainingTime = 0;
  rt::Ref<rt::SceneObject> TimerUI;
  static TimeManager* Instance;

  void SetTotalTime(float TT);
  // 65 -> "01 : 05", 754 -> "12 : 34", 6000 -> "100 : 00".
  static std::string ConvertTime(float t);

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;
  void Describe(rt::Json& out) const override;

 private:
  void ShowText(float t);
  int shownSeconds_ = -1;  // the whole seconds last written, to skip rewrites
};

}  // namespace game
