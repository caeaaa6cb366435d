/*
 * Copies four static values between the game's menu classes and a replay header. Restoring mirrors
 * saving, so a field added to one function must be added to the other.
 */
#include "replay/Carried.h"

#include "menus/AvatarsSel.h"
#include "menus/MainMenu.h"
#include "profile/CurrencyUi.h"

namespace sim::replay {

void SaveCarried(Header& h) {
  h.careerLevel = game::MainMenu::levelNumber;
  h.avatar = game::AvatarsSel::selectedAvatar;
  h.playerName = game::AvatarsSel::playerName;
  h.gemsShown = game::CurrencyUi::PrevGems;
}

void RestoreCarried(const Header& h) {
  game::MainMenu::levelNumber = h.careerLevel;
  game::AvatarsSel::selectedAvatar = h.avatar;
  game::AvatarsSel::playerName = h.playerName;
  game::CurrencyUi::PrevGems = h.gemsShown;
}

}  // namespace sim::replay
