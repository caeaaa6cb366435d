#pragma once
// Experience: "Xp" (points toward the next player level) and "XpLvl" (the
// level from 0, shown as XpLvl + 1). Every grant adds to "Xp" at once; the
// level rises only through the experience display's level-up chest.
#include <functional>

namespace game {

// The events that grant experience and what each is worth at player level n
// (N is the career level last chosen in the main menu).
enum class XpEvent {
  WildlifeDeath,     // 3n + 3
  Eat,               // n + 1
  HuntEnd,           // n + 1
  FireAttackEnd,     // n + 1
  PlayerDeath,       // 3n + 1
  CareerComplete,    // N x (n + 1)
  FreeModeComplete,  // 2n + 2
  DailyTaskClaim,    // N x (n + 1)
  ChestOpen,         // n + 1
};

class XpManager {
 public:
  static int GetXp();
  static int GetXpLvl();
  // "Xp" += amount (an XP reward grants its amount as is).
  static void AddXp(int amount);
  // The amount the event is worth now, and the grant of it; returns the amount.
  static int AmountFor(XpEvent e);
  static int Grant(XpEvent e);
  // Points needed to leave level n: Lvl1Xp + LvlIncrement x n.
  static int Threshold(int n, int Lvl1Xp = 50, int LvlIncrement = 50);

  // The career level last chosen in the main menu, from 1
  // (MainMenu.levelNumber unless a test installs another source).
  static void SetCareerLevelSource(std::function<int()> source);
  static int CareerLevelNumber();
};

}  // namespace game
