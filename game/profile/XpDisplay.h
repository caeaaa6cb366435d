#pragma once
// The player level display: "Lvl " + (XpLvl + 1), the experience bar and the
// level-up chest button shown once the points exceed the level's threshold.
#include <string>

#include "core/Component.h"
#include "core/Object.h"
#include "hud/FillBar.h"

namespace rt {
class SceneObject;
class Text;
class Transform;
}  // namespace rt

namespace game {

class FillImageEffect;

class XpDisplay : public rt::Behaviour {
 public:
  rt::Ref<rt::Text> LvlText;
  rt::Ref<FillImageEffect> Fill;
  rt::Ref<rt::SceneObject> Reward;  // the level-up chest button
  int Lvl1Xp = 50;
  int LvlIncrement = 50;
  int XpLvl = 0;
  FillBar Xp;
  std::string ChestToOpen;  // chest template

  void SetUI();
  // Bound to the Reward button: spends the threshold, raises the level and
  // hands the level-up chest to the chest panel.
  void GetChestAndUpdateXpLvl();

  void OnCreate() override;
  void OnEnable() override;
  void OnBegin() override;
  void Describe(rt::Json& out) const override;
};

// The display's widget tree under parent, named "XpDisplay".
rt::SceneObject* BuildXpDisplay(rt::Transform* parent);

}  // namespace game
