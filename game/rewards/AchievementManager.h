#pragma once
// Advances achievements from game events (by number: the position in the
// content list), counts the claimable ones and raises their popups. Kept
// alive across scene loads; each scene's screen and popup register here.
#include "core/Component.h"
#include "core/Object.h"

namespace game {

class Achievement;
class AchievementDisplay;
class AchievementNews;
class AchievementScriptable;

class AchievementManager : public rt::Behaviour {
 public:
  const AchievementScriptable* achievementsData = nullptr;
  rt::Ref<AchievementDisplay> MyAchievementsDisplay;
  rt::Ref<AchievementNews> MyAchievementNewsPanel;
  int numberOfClaimableAches = 0;
  static AchievementManager* Instance;

  // Adds amount to achievement AchIndex's counter.
  void AchProgress(int AchIndex, int amount);
  // Raises the counter to amount; a counter never goes down.
  void AchProgressDirect(int AchIndex, int amount);
  bool ClaimAvailable() const { return numberOfClaimableAches > 0; }

  // The achievement at a number, or null outside the list.
  const Achievement* At(int AchIndex) const;
  int Count() const;
  // Recounts the claimable achievements.
  void CountClaimables();

  void OnCreate() override;
  void OnDestroy() override;
  void Describe(rt::Json& out) const override;

 private:
  void BecameClaimable(const Achievement& a);
  bool duplicate_ = false;
};

}  // namespace game
