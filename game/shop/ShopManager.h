#pragma once
// Owns the shop's three pages of offers, refreshes the lion-card and gem
// pages once per calendar day, clears the day's purchases and claims, and
// answers whether free offers are ready. Lives with the menu scene.
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Object.h"
#include "shop/CardShop.h"

namespace rt {
class SceneObject;
}

namespace game {

class CardData;
class CardsCollection;
class ChestReward;
class ShopBtn;
class ShopDisplay;

// A component without fields or behaviour.
class ShopScriptable : public rt::Behaviour {};

class ShopManager : public rt::Behaviour {
 public:
  static ShopManager* Instance;
  std::vector<ShopPage> shopPages;  // by ShopPanelType; always three
  rt::Ref<ChestReward> chestReward;  // empty: the rewards manager's chest panel
  rt::Ref<rt::SceneObject> NotEnoughCoins;
  rt::Ref<rt::SceneObject> NotEnoughGems;
  rt::Ref<ShopDisplay> My_ShopDisplay;
  rt::Ref<ShopBtn> My_shopBtn;
  CardsCollection* CC = nullptr;
  std::vector<CardData*> cardData;

  bool HasRefreshed();
  void ShopRefresh();
  const ShopPage& GetPage(ShopPanelType SPT) const;
  bool checkAvailability(int pageNum, int CardNum);
  bool FreeChestAvaible();
  bool FreeCardAvaible();
  void ChestOpen(const CardShop& CS);

  // The offer of a slot id (0..11), or null.
  CardShop* Slot(int id);
  // A rewarded video paid for the first slot of a page: the slot's free take
  // is ready at once, on its display if the shop screen exists.
  static void GrantFirstSlotByVideo(int page);
  // The free-take stamps of a slot: written at a free collection, emptied by
  // a video unlock.
  void StampFreeTake(int id, const std::string& stamp);

  void OnCreate() override;
  void OnDestroy() override;
  void Describe(rt::Json& out) const override;

 private:
  // Draws the day's lion-card and gem offers. The draw follows from the date,
  // so a restart on the same day shows (and pays out) the offers bought.
  void DrawOffers();
};

}  // namespace game
