#pragma once
// Builds the ad screen (banner strips and the full-screen panels) under the
// surviving ad objects.
namespace rt {
class SceneObject;
}

namespace game {

class AdScreen;
struct AdsSettings;

// An "AdScreen" object under `parent` with the canvases "AdBannerCanvas"
// (strips "AdBannerPanel", "AdBigBannerPanel") and "AdCanvas" (modal; panels
// "AdInterstitialPanel", "AdRewardedPanel", "AdVideoPanel", "AdAppOpenPanel",
// each with the buttons "AdClose" and "AdClick"), all hidden.
AdScreen* BuildAdScreen(rt::SceneObject* parent, const AdsSettings& settings);

}  // namespace game
