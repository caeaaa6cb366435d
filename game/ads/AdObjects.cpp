/*
 * Assembles the ad objects in code: the ad service with its screen, the scene's rewarded offers
 * with their notices, and the buttons that ask for a video. The first two builders each load
 * AdsSettings and copy its ids into the components they add. A button holds no link to either
 * tree: its click handler calls the free function OfferRewardedVideo with its number.
 */
#include "ads/AdObjects.h"

#include "ads/AdScreenBuilder.h"
#include "ads/AdsManager.h"
#include "ads/AdsSettings.h"
#include "ads/AnalyticsInit.h"
#include "ads/AppOpen.h"
#include "ads/RewardAdPanels.h"
#include "ads/RewardedAdManager.h"
#include "core/SceneObject.h"
#include "loop/Engine.h"
#include "menus/AudioManager.h"
#include "ui/Widgets.h"

namespace game {

namespace ui = rt::ui;

namespace {

rt::SceneObject* Notice(const char* name, rt::SceneObject* parent, const char* text, rt::Color tint) {
  rt::Image* box = ui::MakeImage(name, parent, ui::Anchor::Center, {0, 0}, {980, 240}, "PanelBackground",
                                 {0.08f, 0.06f, 0.04f, 0.92f});
  rt::SceneObject* obj = &box->gameObject();
  ui::MakeText("Text", obj, ui::Anchor::Center, {0, 0}, {920, 200}, text, 56, rt::TextAlignment::MiddleCenter, tint);
  // Starts hidden; the text is a child of the box, so activating the returned object shows both.
  obj->SetActive(false);
  return obj;
}

}  // namespace

rt::SceneObject* BuildAdObjects() {
  rt::BuildScope scope;
  // One loaded copy feeds the service, the app-open id and the ad screen, so all three work from
  // the same values.
  const AdsSettings settings = AdsSettings::Load();
  rt::SceneObject* root = rt::SceneObject::Create("AdsManager");
  root->AddComponent<AdsManager>()->Apply(settings);
  rt::SceneObject::Create("AppOpen", root)->AddComponent<AppOpen>()->_adUnitId = settings.appOpenAdId;
  rt::SceneObject* analytics = rt::SceneObject::Create("GAManager", root);
  analytics->AddComponent<GAManager>();
  analytics->AddComponent<AnalyticsInit>();
  BuildAdScreen(root, settings);
  return root;
}

rt::SceneObject* BuildRewardedAdObjects(rt::SceneObject* canvas) {
  rt::BuildScope scope;
  const AdsSettings settings = AdsSettings::Load();
  auto* manager = rt::SceneObject::Create("RewardedAdManager")->AddComponent<RewardedAdManager>();
  manager->rewardedAdId = settings.rewardedAdId;
  manager->testRewardedAdId = settings.testRewardedAdId;

  if (!canvas) canvas = ui::MakeCanvas("RewardAdPanelsUI", 90);
  rt::SceneObject* holder = ui::MakePanel("RewardAdPanels", canvas);
  auto* panels = holder->AddComponent<RewardAdPanels>();
  panels->reward = Notice("reward", holder, "Reward received!", {1.0f, 0.85f, 0.3f, 1});
  panels->skipped = Notice("skipped", holder, "Video skipped: no reward this time", {1, 1, 1, 1});
  panels->failed = Notice("failed", holder, "No video available right now", {1, 1, 1, 1});
  // The notices hang under the canvas, not under the returned manager, and no link between the two
  // is made here.
  return &manager->gameObject();
}

rt::Button* MakeRewardedVideoButton(std::string name, rt::SceneObject* parent, rt::Vec2 anchor, rt::Vec2 pos,
                                    rt::Vec2 size, int rewardNum, std::string label) {
  rt::Button* button = ui::MakeButton(std::move(name), parent, anchor, pos, size, "ButtonVideo", std::move(label));
  // The number is captured by value, since the handler runs after this call's arguments are gone.
  button->onClick.AddListener([rewardNum] {
    PlaySound("ButtonClick");
    OfferRewardedVideo(rewardNum);
  });
  return button;
}

}  // namespace game
