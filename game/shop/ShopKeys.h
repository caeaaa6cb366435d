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
// back) stands while it is at most one cooldown ahead, so moving the clock
// back and forth gives no extra free take; one further ahead (a clock that
// was wrong, then corrected) is rewritten to now, so the slot is locked for
// one cooldown and not for days.
std::optional<rt::DateTime> ReadShopStamp(const std::string& key, const rt::DateTime& now, double cooldownSeconds);

// Numbers in log lines: whole values without decimals, others in full.
std::string ShopNumberText(double v);

}  // namespace game
