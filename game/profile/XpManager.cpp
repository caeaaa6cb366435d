/*
 * Computes and stores experience. Grant asks AmountFor what an event is worth at the saved player
 * level and adds that to "Xp" through AddXp; nothing here raises "XpLvl". Sums and products go
 * through the saturating helpers where they could grow large.
 */
#include "profile/XpManager.h"

#include <algorithm>
#include <utility>

#include "math/Saturate.h"
#include "menus/MainMenu.h"
#include "profile/Limits.h"
#include "prefs/Prefs.h"

namespace game {

namespace {
// A function-local static is constructed on first use, so a source can be installed even during
// static initialisation.
std::function<int()>& CareerSource() {
  static std::function<int()> source;
  return source;
}
}  // namespace

int XpManager::GetXp() { return rt::Prefs::GetInt("Xp", 0); }
// A damaged level reads as the nearest one the game can reach.
int XpManager::GetXpLvl() { return std::clamp(rt::Prefs::GetInt("XpLvl", 0), 0, kMaxXpLvl); }

void XpManager::AddXp(int amount) { rt::Prefs::SetInt("Xp", rt::SatAdd(GetXp(), amount)); }

int XpManager::AmountFor(XpEvent e) {
  const int n = GetXpLvl();
  switch (e) {
    case XpEvent::WildlifeDeath: return 3 * n + 3;
    case XpEvent::Eat:
    case XpEvent::HuntEnd:
    case XpEvent::FireAttackEnd:
    case XpEvent::ChestOpen: return n + 1;
    case XpEvent::PlayerDeath: return 3 * n + 1;
    case XpEvent::CareerComplete:
    // On career level 7 with n = 4 this gives 7 x 5 = 35.
    case XpEvent::DailyTaskClaim: return rt::SatMul(CareerLevelNumber(), n + 1);
    case XpEvent::FreeModeComplete: return 2 * n + 2;
  }
  return 0;
}

int XpManager::Grant(XpEvent e) {
  const int amount = AmountFor(e);
  AddXp(amount);
  return amount;
}

int XpManager::Threshold(int n, int Lvl1Xp, int LvlIncrement) { return rt::SatAdd(Lvl1Xp, rt::SatMul(LvlIncrement, n)); }

// Passing an empty function brings back MainMenu::levelNumber.
void XpManager::SetCareerLevelSource(std::function<int()> source) { CareerSource() = std::move(source); }

int XpManager::CareerLevelNumber() {
  auto& source = CareerSource();
  return source ? source() : MainMenu::levelNumber;
}

}  // namespace game
