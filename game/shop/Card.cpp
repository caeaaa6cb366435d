/*
 * Builds the card widget tree and fills it from an item. BuildCard creates the glow and both
 * pictures switched off; SetUI then turns on the picture it fills and treats the amount and glow
 * according to where the card is shown. Describe reports what is switched on, with a hidden
 * picture or amount given as an empty string.
 */
#include "shop/Card.h"

#include <string>

#include "core/SceneObject.h"
#include "loop/Engine.h"
#include "log/Log.h"
#include "profile/PlayerData.h"
#include "profile/Widgets.h"
#include "rewards/TweenAnimation.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace game {

void Card::SetUI(const item& Item, CardShowPurpose CSP, bool isLionCard, CustomRewardType kind) {
  rt::Image* target = isLionCard ? LionImg.get() : Icon.get();
  if (!isLionCard) rt::Log::Info(Item.ItemIcon);
  if (target) {
    target->gameObject().SetActive(true);
    // Two tests decide the sprite: isLionCard has already picked the image, and kind must also
    // name a lion to get a portrait. A lion card with any other kind shows the item's own icon in
    // LionImg.
    target->sprite = isLionCard && IsLionReward(kind) ? LionSprite(static_cast<int>(kind)) : Item.ItemIcon;
  }
  const std::string amount = "x" + std::to_string(Item.Amount.Amount);
  switch (CSP) {
    case CardShowPurpose::Shop:
      if (Amount) Amount->text = amount;
      break;
    case CardShowPurpose::Reward:
      if (Glow) Glow->gameObject().SetActive(true);
      if (Amount) Amount->text = amount;
      break;
    case CardShowPurpose::PlayerStats:
      if (Amount) Amount->gameObject().SetActive(false);
      break;
  }
}

void Card::Describe(rt::Json& out) const {
  auto shown = [](const rt::Ref<rt::Image>& img) {
    // Tests the image's own switch, not its parents, so a card on a closed panel is still
    // described.
    return img && img->gameObject().activeSelf() ? img->sprite : std::string();
  };
  out["Icon"] = shown(Icon);
  out["LionImg"] = shown(LionImg);
  out["Glow"] = Glow && Glow->gameObject().activeSelf();
  out["Amount"] = Amount && Amount->gameObject().activeSelf() ? Amount->text : std::string();
}

rt::SceneObject* BuildCard(rt::Transform* parent, const std::string& name) {
  rt::BuildScope scope;
  auto* root = ui::Widget(name, parent, ui::kCenter, {0, 0}, {300, 420});
  auto* card = root->AddComponent<Card>();
  auto* tween = root->AddComponent<TweenAnimation>();
  tween->kind = "reveal";
  card->Tween = tween;
  // At 380 by 500 around a 300 by 420 frame, the glow reaches 40 units past each side.
  card->Glow = ui::Picture("Glow", &root->transform(), ui::kCenter, {0, 0}, {380, 500}, "CardGlow");
  card->Glow->gameObject().SetActive(false);
  ui::Picture("Frame", &root->transform(), ui::kCenter, {0, 0}, {300, 420}, "CardFrame");
  card->Icon = ui::Picture("Icon", &root->transform(), ui::kCenter, {0, 30}, {200, 200}, "");
  card->Icon->gameObject().SetActive(false);
  card->LionImg = ui::Picture("LionImg", &root->transform(), ui::kCenter, {0, 45}, {260, 260}, "");
  card->LionImg->gameObject().SetActive(false);
  card->Amount = ui::Label("Amount", &root->transform(), ui::kBottom, {0, 50}, {260, 60}, "", 40.0f);
  // Dark and bold on the light card, like the shop's offer titles (light text read poorly there).
  card->Amount->color = {0.32f, 0.19f, 0.08f, 1};
  card->Amount->bold = true;
  return root;
}

}  // namespace game
