#pragma once
// A reward box: the kind's icon and the amount.
#include <string>

#include "core/Component.h"
#include "core/Object.h"
#include "rewards/RewardData.h"

namespace rt {
class Image;
class Text;
class Transform;
class SceneObject;
}  // namespace rt

namespace game {

class RewardShow : public rt::Behaviour {
 public:
  rt::Ref<rt::Image> Icon;
  rt::Ref<rt::Text> Amount;

  void SetUI(const RewardData& RD);
  void Describe(rt::Json& out) const override;
};

// A reward box tree under parent (the "DescRewardBox" and "NewsRewardBox"
// templates are built by this, at two sizes).
rt::SceneObject* BuildRewardShow(rt::Transform* parent, const std::string& name, float size);

}  // namespace game
