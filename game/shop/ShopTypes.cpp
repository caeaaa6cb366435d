/*
 * Turns the shop's enum values into their names for display or logs, through tables that must
 * follow the enums' order.
 */
#include "shop/ShopTypes.h"

#include <iterator>

namespace game {

namespace {
// The array's length is deduced, so a value outside it, such as 4 with four names, gives "?".
template <class E, size_t N>
const char* NameOf(E e, const char* const (&names)[N]) {
  const int i = static_cast<int>(e);
  return i >= 0 && i < static_cast<int>(N) ? names[i] : "?";
}
}  // namespace

const char* CardUnlockTypeName(CardUnlockType t) {
  static constexpr const char* kNames[] = GAME_CARD_UNLOCK_NAMES;
  return NameOf(t, kNames);
}
const char* UnlockTimeTypeName(UnlockTimeType t) {
  static constexpr const char* kNames[] = GAME_UNLOCK_TIME_NAMES;
  return NameOf(t, kNames);
}
const char* ShopPanelTypeName(ShopPanelType t) {
  static constexpr const char* kNames[] = GAME_SHOP_PANEL_NAMES;
  return NameOf(t, kNames);
}

}  // namespace game
