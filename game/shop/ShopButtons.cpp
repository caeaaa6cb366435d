#include "shop/ShopButtons.h"

#include <string>

#include "core/SceneObject.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace game {

namespace {
void Show(const rt::Ref<rt::SceneObject>& obj, bool on) {
  if (obj) obj->SetActive(on);
}
}  // namespace

void BuyBtn::SetUI(int price, CustomRewardType type, bool activate) {
  Show(Btn, activate);
  const bool coins = type == CustomRewardType::COINS;
  // One price shows at a time.
  Show(Coins, coins);
  Show(Gems, !coins);
  rt::Ref<rt::Text> text = coins ? CoinsPrice : GemsPrice;
  if (text) text->text = std::to_string(price);
}

void BuyBtn::Claimed() {
  Show(Btn, false);
  Show(ClaimedBtn, true);
}

void BuyBtn::InActivate() { Show(Btn, false); }

void AdBtn::SetUI(int amount, int totalAmo, bool activate) {
  Show(Btn, activate);
  if (Amount) Amount->text = std::to_string(amount) + " / " + std::to_string(totalAmo);
  // A count out of nothing shows as full rather than dividing by zero.
  if (fill) fill->fillAmount = totalAmo > 0 ? static_cast<float>(amount) / static_cast<float>(totalAmo) : 1.0f;
}

}  // namespace game
