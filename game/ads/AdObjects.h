#pragma once
// Builders of the ad objects for the scene builders.
#include <string>

#include "math/Vec.h"

namespace rt {
class Button;
class SceneObject;
}  // namespace rt

namespace game {

// The surviving ad service with its app-open ad, the analytics client and
// the ad screen: an "AdsManager" object with children "AppOpen", "GAManager"
// and "AdScreen". Every scene
// may call it; the first one built lives for the run, later ones remove
// themselves.
rt::SceneObject* BuildAdObjects();

// The scene's rewarded-video offers: a "RewardedAdManager" object and the
// "RewardAdPanels" notices ("reward", "skipped", "failed") on `canvas`, or on
// a canvas of their own, drawn over the rest, when canvas is null.
rt::SceneObject* BuildRewardedAdObjects(rt::SceneObject* canvas = nullptr);

// An offer button that asks for a rewarded video with this reward number.
rt::Button* MakeRewardedVideoButton(std::string name, rt::SceneObject* parent, rt::Vec2 anchor, rt::Vec2 pos,
                                    rt::Vec2 size, int rewardNum, std::string label = "WATCH VIDEO");

}  // namespace game
