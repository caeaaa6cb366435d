#pragma once
// The shop's authored data (content/shop.json, loaded as "CardShop"): the
// three pages of offers and the look of the shop screen.
#include <string>
#include <vector>

#include "shop/CardShop.h"

namespace rt {
class ContentReader;
}

namespace game {

struct ShopContent {
  std::vector<ShopPage> shopPages;  // CHESTS, CARDS, GEMS
  std::string ChestCard;            // offer frame of chests and gems
  std::string LionCard;             // offer frame of lion cards
  std::string SelectedBtn;          // tab sprites
  std::string UnselectedBtn;

  // Throws rt::ContentError naming the field.
  static ShopContent Parse(const rt::ContentReader& root);
  // The cached asset; bad content is logged and reads as three empty pages.
  static const ShopContent& Get();
};

// The content check: the file itself, and the templates it names.
void ValidateShopContent(rt::ContentReader& root);

}  // namespace game
