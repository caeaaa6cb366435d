/*
 * Shows up to two rewards in a row's boxes, treating RS as a pool that grows on demand and is
 * reused by the next call.
 */
#include "rewards/RewardRow.h"

#include <algorithm>
#include <string>

#include "core/SceneObject.h"
#include "core/World.h"
#include "rewards/RewardShow.h"

namespace game {

void FillRewardRow(const std::vector<RewardData>& rewards, std::vector<RewardData>& Rd,
                   std::vector<rt::Ref<RewardShow>>& RS, rt::Transform* parent) {
  const size_t shown = std::min<size_t>(rewards.size(), 2);
  Rd.assign(rewards.begin(), rewards.begin() + static_cast<long>(shown));
  const std::string& boxTemplate = RewardsData::Get().DescRewardBox;
  for (size_t i = 0; i < shown; ++i) {
    // An emptied slot is refilled in place, which keeps RS[i] paired with Rd[i].
    if (i >= RS.size() || !RS[i]) {
      rt::SceneObject* obj = rt::Instantiate(boxTemplate, parent);
      RewardShow* box = obj ? obj->GetComponent<RewardShow>() : nullptr;
      if (!box) break;
      if (i < RS.size())
        RS[i] = box;
      else
        RS.push_back(box);
    }
    RS[i]->gameObject().SetActive(true);
    RS[i]->SetUI(Rd[i]);
  }
  // Going from two rewards to one leaves shown at 1, so RS[1] is hidden but kept for a later call.
  for (size_t i = shown; i < RS.size(); ++i)
    if (RS[i]) RS[i]->gameObject().SetActive(false);
}

}  // namespace game
