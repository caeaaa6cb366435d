#pragma once
// Keeps one rewarded video of the display network loaded and shows it for a
// reward number; when the network says the reward was earned, the scene's
// RewardAdPanels grants that number and the next video starts loading.
#include <memory>
#include <string>

#include "core/Component.h"
#include "services/DisplayAdNetwork.h"

namespace game {

class RewardedAdManager : public rt::Behaviour {
 public:
  static RewardedAdManager* instance;
  std::shared_ptr<rt::FullScreenAd> rewardedAd;  // the loaded video; empty while loading
  std::string rewardedAdId;
  std::string testRewardedAdId;  // used while the ad service shows test ads
  int rewardNum = 0;

  // Offers a video for reward number Num.
  void ShowRewardedAd(int Num);
  // A fresh load (nothing without the ad service).
  void CreateRewardedAd();
  void GiveReward();
  void NoAdAvailable();
  void AdSkipped();
  bool IsLoaded() const { return rewardedAd && rewardedAd->CanShow(); }

  void OnBegin() override;
  void OnDestroy() override;
  void Describe(rt::Json& out) const override;

 private:
  void OnLoaded(std::shared_ptr<rt::FullScreenAd> ad);
  int loadRequest_ = 0;
};

// The offer buttons' call: through the scene's manager, or the "no video"
// notice when the scene has none.
void OfferRewardedVideo(int rewardNum);

}  // namespace game
