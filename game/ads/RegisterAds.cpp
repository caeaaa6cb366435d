#include "ads/RegisterAds.h"

#include "ads/AdObjects.h"
#include "ads/AdScreen.h"
#include "ads/AdsSettings.h"
#include "ads/AppState.h"
#include "audio/AudioMixer.h"
#include "content/Content.h"
#include "content/ContentReader.h"
#include "core/Hooks.h"
#include "core/World.h"

namespace game {

void RegisterAds() {
  // Each run starts in the foreground.
  ads::ResetAppState();
  // What the player sees of the ads, for scripts: "showing" is the kind of
  // full-screen ad on screen or "none".
  rt::Hooks::RegisterSection("ads", [](rt::Json& out) {
    out = rt::Json::object();
    if (AdScreen::instance) AdScreen::instance->Describe(out);
    else out["showing"] = "none";
    out["muted"] = rt::AudioMixer::Main().IsMuted();
    out["foreground"] = ads::CurrentAppState() == ads::AppState::Foreground;
  });
  rt::Hooks::RegisterAction("focus", [](int gained) {
    ads::OnApplicationFocus(gained != 0);
    return true;
  });
  rt::Content::RegisterValidator(AdsSettings::kContentFile, [](rt::ContentReader& r) { AdsSettings::Parse(r); });
  rt::RegisterTemplate("AdObjects", [](rt::Transform*) { return BuildAdObjects(); });
  rt::RegisterTemplate("RewardedAdObjects", [](rt::Transform* parent) {
    return BuildRewardedAdObjects(parent ? &parent->gameObject() : nullptr);
  });
}

}  // namespace game
