#pragma once
// Grants what a watched rewarded video was asked for, by reward number, and
// flashes the notices: reward granted, video skipped, no video available.
//   0 1000 coins, 1 100 gems, 2 a lion-screen unlock step, 3/4/5 the shop's
//   first card of page 0/1/2, 6 the raise of the level's reward.
#include "core/Component.h"
#include "core/Object.h"
#include "loop/Routine.h"

namespace rt {
class SceneObject;
}

namespace game {

class RewardAdPanels : public rt::Behaviour {
 public:
  rt::Ref<rt::SceneObject> reward, skipped, failed;
  static RewardAdPanels* instance;

  void CheckAndGiveReward(int RewardNum);
  void RewardSuccess();
  void SkippedAd();
  void NoAdAvailable();
  // Shows the panel for 3 s of scaled time.
  rt::Routine ActPanel(rt::Ref<rt::SceneObject> panel);

  void OnBegin() override;
  void OnDestroy() override;
  void Describe(rt::Json& out) const override;
};

}  // namespace game
