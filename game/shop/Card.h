#pragma once
// The card widget: a picture (lion card or icon), a glow and an amount.
#include <string>

#include "core/Component.h"
#include "core/Object.h"
#include "shop/CardData.h"

namespace rt {
class Image;
class Text;
class Transform;
class SceneObject;
}  // namespace rt

namespace game {

class TweenAnimation;

class Card : public rt::Behaviour {
 public:
  rt::Ref<rt::Image> Icon;
  rt::Ref<rt::Image> Glow;
  rt::Ref<rt::Image> LionImg;
  rt::Ref<rt::Text> Amount;
  rt::Ref<TweenAnimation> Tween;  // reveal animation (may be absent)

  // A lion card shows the portrait of the lion `kind` names.
  void SetUI(const item& Item, CardShowPurpose CSP, bool isLionCard, CustomRewardType kind = CustomRewardType::NONE);

  void Describe(rt::Json& out) const override;
};

// A component with no fields and no behaviour.
class RandomLionCard : public rt::Behaviour {};

// A card widget tree under parent, named name ("AllRounderCard").
rt::SceneObject* BuildCard(rt::Transform* parent, const std::string& name);

}  // namespace game
