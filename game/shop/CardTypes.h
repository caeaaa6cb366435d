/*
 * Lists card tiers, offer kinds and display purposes as numbered enums, with lookups and lists for
 * their text names.
 */
#pragma once
// Enumerations of cards and shop offers.
namespace game {

// DrawOffers casts the numbers 1 to 3 to tiers, so these values must keep their order.
enum class DifficultyType { Random = 0, Common = 1, Rare = 2, Epic = 3 };
enum class ShopCardType { Chest = 0, Cards = 1, CurrencyExchange = 2 };
enum class CardShowPurpose { PlayerStats = 0, Reward = 1, Shop = 2 };

const char* DifficultyTypeName(DifficultyType t);
const char* ShopCardTypeName(ShopCardType t);

#define GAME_DIFFICULTY_NAMES {"Random", "Common", "Rare", "Epic"}
#define GAME_SHOP_CARD_TYPE_NAMES {"Chest", "Cards", "CurrencyExchange"}

}  // namespace game
