/*
 * Fills a popup with reward boxes, takes them away again and builds the foot of its card.
 * ShowRewards only appends to RewardBoxes and Close empties it, so each shown entry needs its
 * Close before the next one is filled in.
 */
#include "rewards/NewsPopup.h"

#include <string>
#include <utility>

#include "core/SceneObject.h"
#include "core/World.h"
#include "loop/Engine.h"
#include "profile/Widgets.h"
#include "rewards/RewardShow.h"
#include "ui/Button.h"
#include "ui/GridLayout.h"

namespace game {

void NewsPopup::ShowRewards(const std::vector<RewardData>& rewards, size_t most) {
  const std::string& box = RewardsData::Get().NewsRewardBox;
  for (size_t i = 0; i < rewards.size() && i < most; ++i) {
    // Without a reward area the boxes hang directly under the popup.
    rt::SceneObject* obj = rt::Instantiate(box, RewardShowArea ? &RewardShowArea->transform() : &transform());
    // Later rewards use the same template, so the loop stops here instead of trying again.
    if (!obj) break;
    if (auto* show = obj->GetComponent<RewardShow>()) show->SetUI(rewards[i]);
    RewardBoxes.push_back(obj);
  }
}

void NewsPopup::Close(rt::SceneObject* panel) {
  isOpen = false;
  for (auto& box : RewardBoxes)
    if (box) rt::Destroy(box.get());
  RewardBoxes.clear();
  if (panel) panel->SetActive(false);
}

void NewsPopup::DescribeShared(rt::Json& out) const {
  out["isOpen"] = isOpen;
  out["WaitForGameEnd"] = WaitForGameEnd;
  out["RewardBoxes"] = static_cast<int>(RewardBoxes.size());
}

void BuildNewsFoot(NewsPopup* news, rt::Transform* card, rt::Vec2 areaPos, rt::Vec2 areaSize,
                   std::function<void()> ok) {
  auto* area = ui::Widget("RewardShowArea", card, ui::kBottom, areaPos, areaSize);
  auto* grid = area->AddComponent<rt::GridLayout>();
  // Three boxes take 3 x 140 + 2 x 30 = 480 units, which areaSize must allow for to keep them on
  // one row.
  grid->cellSize = {140, 140};
  grid->spacing = {30, 0};
  grid->centreRows = true;  // one reward or three, under the middle of the card
  news->RewardShowArea = area;
  ui::Press("OK", card, ui::kBottom, {0, 70}, {300, 100}, "OK", std::move(ok));
}

}  // namespace game
