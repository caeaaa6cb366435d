#pragma once
// The shop's profile entries and the stamps they hold.
#include <optional>
#include <string>

#include "device/DateTime.h"
#include "shop/CardTypes.h"

namespace game {

inline constexpr const char* kShopRefreshDate = "ShopRefreshDate";

std::string ShopCardBoughtKey(int id);   // "ShopCardBought" + id
std::string ShopCardClaimedKey(int id);  // "ShopCardClaimed" + id
std::string ShopCardTimeKey(int id);     // "ShopCardTime" + id
std::string ShopKindKey(ShopCardType t); // "Shop" + the type's name

// The moment a time stamp entry holds; nullopt when it is missing or empty.
// A text that cannot be read counts as no stamp (the offer is free now) and
// says so in the log. A moment later than now (the device clock was set
// back) is rewritten to now, so the cooldown runs from now instead of
// showing a time that grows or goes negative.
std::optional<rt::DateTime> ReadShopStamp(const std::string& key, const rt::DateTime& now);

// Numbers in log lines: whole values without decimals, others in full.
std::string ShopNumberText(double v);

}  // namespace game
