/*
 * Builds the profile key names of the shop and reads its time stamps, replacing one that lies too
 * far ahead of the clock.
 */
#include "shop/ShopKeys.h"

#include <cstdio>

#include "log/Log.h"
#include "prefs/Prefs.h"

namespace game {

// These texts are the saved format: changing one cuts players off from their stored state.
std::string ShopCardBoughtKey(int id) { return "ShopCardBought" + std::to_string(id); }
std::string ShopCardClaimedKey(int id) { return "ShopCardClaimed" + std::to_string(id); }
std::string ShopCardTimeKey(int id) { return "ShopCardTime" + std::to_string(id); }
std::string ShopKindKey(ShopCardType t) { return std::string("Shop") + ShopCardTypeName(t); }

std::optional<rt::DateTime> ReadShopStamp(const std::string& key, const rt::DateTime& now, double cooldownSeconds) {
  const std::string text = rt::Prefs::GetString(key, "");
  if (text.empty()) return std::nullopt;
  std::optional<rt::DateTime> t = rt::ParseDateTime(text);
  if (!t) {
    rt::Log::Warn(key + ": unreadable time \"" + text + "\", the offer is free now");
    return std::nullopt;
  }
  // With a cooldown of 7200 seconds, a stamp 3600 ahead stands, while one 10000 ahead is replaced
  // by now and saved.
  if (static_cast<double>(rt::SecondsBetween(now, *t)) > cooldownSeconds) {
    rt::Log::Warn(key + ": time \"" + text + "\" is more than a cooldown ahead of the clock; counted from now");
    rt::Prefs::SetString(key, rt::FormatTimeStamp(now));
    return now;
  }
  return t;
}

std::string ShopNumberText(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", v);
  return buf;
}

}  // namespace game
