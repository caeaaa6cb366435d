/*
 * Builds a reward box and writes one reward's icon and amount into it.
 */
#include "rewards/RewardShow.h"

#include <string>

#include "core/SceneObject.h"
#include "loop/Engine.h"
#include "profile/Widgets.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace game {

void RewardShow::SetUI(const RewardData& RD) {
  const RewardsData& look = RewardsData::Get();
  // Icon and Amount are checked separately, so a box with only one of them still shows that part.
  if (Icon) Icon->sprite = look.GetIcon(RD.rewardType);
  if (Amount) Amount->text = std::to_string(RD.Reward);
}

void RewardShow::Describe(rt::Json& out) const {
  out["Icon"] = Icon ? Icon->sprite : std::string();
  out["Amount"] = Amount ? Amount->text : std::string();
}

rt::SceneObject* BuildRewardShow(rt::Transform* parent, const std::string& name, float size) {
  rt::BuildScope scope;
  auto* root = ui::Widget(name, parent, ui::kCenter, {0, 0}, {size, size});
  root->AddComponent<rt::Image>()->sprite = "RewardBox";
  auto* show = root->AddComponent<RewardShow>();
  // Everything scales with size: at 140 the icon is 84 wide and sits 14 above the centre, and the
  // label is 42 high with text of 30.8. Both start blank until SetUI fills them.
  show->Icon = ui::Picture("Icon", &root->transform(), ui::kCenter, {0, size * 0.1f}, {size * 0.6f, size * 0.6f}, "");
  show->Amount = ui::Label("Amount", &root->transform(), ui::kBottom, {0, size * 0.15f}, {size, size * 0.3f}, "",
                           size * 0.22f);
  return root;
}

}  // namespace game
