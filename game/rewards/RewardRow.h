#pragma once
// The reward boxes of an achievement or task row in the lists.
#include <vector>

#include "core/Object.h"
#include "rewards/RewardData.h"

namespace rt {
class Transform;
}  // namespace rt

namespace game {

class RewardShow;

// At most two boxes under parent: reuses what the row has, adds the rest.
// Fewer rewards hide the boxes they do not use. Rd keeps what is shown.
void FillRewardRow(const std::vector<RewardData>& rewards, std::vector<RewardData>& Rd,
                   std::vector<rt::Ref<RewardShow>>& RS, rt::Transform* parent);

}  // namespace game
