#pragma once
// A self-contained video offer over the video network's rewarded placement:
// it records how the video ended, shows a notice per outcome and can grant
// the main menu's free-video coins or raise the level's reward. It also keeps
// a counter in the profile under `key`, shown as "key: value".
#include <string>
#include <string_view>

#include "core/Component.h"
#include "core/Object.h"
#include "loop/Routine.h"
#include "services/VideoAdNetwork.h"

namespace rt {
class SceneObject;
class Text;
}  // namespace rt

namespace game {

class RewardedVideo : public rt::Behaviour, public rt::VideoAdListener {
 public:
  enum class RewardType { Add_value = 0, Unlock = 1 };
  // How a shown video ended.
  enum class AdResult { Failed = 0, Skipped = 1, Finished = 2 };

  rt::Ref<rt::SceneObject> Reward, Skipped, Failed;
  std::string key = "coins";
  int value = 100;
  int defaultvalue = 100;
  RewardType myRewardType = RewardType::Add_value;
  rt::Ref<rt::Text> rewardText;
  bool ShowDialogues = true;
  int rewardNum = 0;        // 0 free-video coins, 1 raise of the level's reward
  int RewardedAdState = 0;  // last outcome: 1 finished, 2 failed, 3 skipped

  void ShowRewardedVideo(int Num);
  // Shows the rewarded placement with this offer as the listener; its end
  // comes back through HandleAdResult.
  void WatchVideo();
  void HandleAdResult(AdResult result);
  void Reward2X();
  void GiveReward();
  void SkippedAd();
  void NoAdAvailable();

  // Video network results of WatchVideo.
  void OnShowFailure(std::string_view placementId, rt::AdErrorCode error, std::string_view message) override;
  void OnShowComplete(std::string_view placementId, rt::VideoCompletion completion) override;

  void OnCreate() override;
  void OnBegin() override;
  void OnDestroy() override;
  void Describe(rt::Json& out) const override;

 private:
  rt::Routine RaiseCo();
  rt::Routine GiveRewardCo();
  rt::Routine FreeVideoCoinsCo();
  rt::Routine HideAfter(rt::Ref<rt::SceneObject> panel, float seconds);
  void Flash(const rt::Ref<rt::SceneObject>& panel);
  bool watching_ = false;
};

}  // namespace game
