/*
 * Connects the shop to the runner by registering its content and content check, its two offer
 * frame templates and a state section that joins the manager's offers with the saved entries of
 * the slots.
 */
#include "shop/RegisterShop.h"

#include "content/Content.h"
#include "content/ContentReader.h"
#include "core/Hooks.h"
#include "core/World.h"
#include "prefs/Prefs.h"
#include "shop/ShopContent.h"
#include "shop/ShopKeys.h"
#include "shop/ShopManager.h"
#include "shop/ShopScreen.h"

namespace game {

namespace {

// The runner's "shop" section: the day's offers and each slot's saved state.
void WriteShopSection(rt::Json& out) {
  out = rt::Json::object();
  ShopManager* sm = ShopManager::Instance;
  // Without a manager the section stays an empty object.
  if (!sm) return;
  sm->Describe(out);
  rt::Json slots = rt::Json::array();
  for (int id = 0; id < kShopSlotCount; ++id) {
    // Pages may hold fewer than four offers, so ids without one are left out.
    if (!sm->Slot(id)) continue;
    slots.push_back({{"id", id},
                     {"bought", rt::Prefs::HasKey(ShopCardBoughtKey(id))},
                     {"claimed", rt::Prefs::HasKey(ShopCardClaimedKey(id))},
                     {"time", rt::Prefs::GetString(ShopCardTimeKey(id), "")}});
  }
  out["slots"] = std::move(slots);
}

}  // namespace

void RegisterShop() {
  rt::Content::Register("CardShop", "shop.json");
  rt::Content::RegisterValidator("CardShop", ValidateShopContent);
  // ValidateShopContent looks these names up as templates, so they must be registered before the
  // check runs.
  rt::RegisterTemplate("ChestCard", [](rt::Transform* p) { return BuildShopCardFrame(p, "ChestCard", "ShopFrame"); });
  rt::RegisterTemplate("LionCard", [](rt::Transform* p) { return BuildShopCardFrame(p, "LionCard", "ShopFrameLion"); });
  rt::Hooks::RegisterSection("shop", WriteShopSection);
}

}  // namespace game
