#pragma once
// Enumerations of the shop's offers and pages.
namespace game {

// How an offer is unlocked.
enum class CardUnlockType { FreeAndAd = 0, Gems = 1, Coins = 2, Ad = 3 };
// Unit of an offer's cooldown.
enum class UnlockTimeType { UnlockAfterHours = 0, UnlockAfterDays = 1, none = 2 };
// The shop's pages; indexes ShopManager::shopPages.
enum class ShopPanelType { CHESTS = 0, CARDS = 1, GEMS = 2 };

inline constexpr int kShopPageCount = 3;
inline constexpr int kShopSlotsPerPage = 4;
// Slot ids run 0..11: 4 x page + position on the page.
inline constexpr int kShopSlotCount = kShopPageCount * kShopSlotsPerPage;

inline bool IsShopSlotId(int id) { return id >= 0 && id < kShopSlotCount; }
inline int ShopSlotId(int page, int position) { return kShopSlotsPerPage * page + position; }

const char* CardUnlockTypeName(CardUnlockType t);
const char* UnlockTimeTypeName(UnlockTimeType t);
const char* ShopPanelTypeName(ShopPanelType t);

#define GAME_CARD_UNLOCK_NAMES {"FreeAndAd", "Gems", "Coins", "Ad"}
#define GAME_UNLOCK_TIME_NAMES {"UnlockAfterHours", "UnlockAfterDays", "none"}
#define GAME_SHOP_PANEL_NAMES {"CHESTS", "CARDS", "GEMS"}

}  // namespace game
