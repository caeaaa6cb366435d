/*
 * Picks the menu button's badge from the manager's free-take checks, at enabling and again when
 * the shop screen closes.
 */
#include "shop/ShopBtn.h"

#include "core/SceneObject.h"
#include "shop/ShopManager.h"

namespace game {

void ShopBtn::OnEnable() { StartRoutine(UpdateUICo()); }

void ShopBtn::UpdateUI() { StartRoutine(UpdateUICo()); }

// Waits frame by frame until a manager exists, since the button may be enabled first.
rt::Routine ShopBtn::UpdateUICo() {
  while (!ShopManager::Instance) co_await rt::NextFrame{};
  ShopManager* sm = ShopManager::Instance;
  // ShopDisplay::Back reaches the button through this pointer.
  sm->My_shopBtn = this;
  for (auto* badge : {&Roof, &Chest, &Card})
    if (*badge) (*badge)->SetActive(false);
  rt::Ref<rt::SceneObject>& shown = sm->checkAvailability(0, 0) ? Chest : sm->checkAvailability(1, 0) ? Card : Roof;
  if (shown) shown->SetActive(true);
}

void ShopBtn::Describe(rt::Json& out) const {
  const char* badge = Chest && Chest->activeSelf() ? "Chest" : Card && Card->activeSelf() ? "Card"
                      : Roof && Roof->activeSelf() ? "Roof" : "";
  out["badge"] = badge;
}

}  // namespace game
