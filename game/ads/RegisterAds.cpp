#include "ads/RegisterAds.h"

#include "ads/AdObjects.h"
#include "ads/AdsSettings.h"
#include "content/Content.h"
#include "content/ContentReader.h"
#include "core/World.h"

namespace game {

void RegisterAds() {
  rt::Content::RegisterValidator(AdsSettings::kContentFile, [](rt::ContentReader& r) { AdsSettings::Parse(r); });
  rt::RegisterTemplate("AdObjects", [](rt::Transform*) { return BuildAdObjects(); });
  rt::RegisterTemplate("RewardedAdObjects", [](rt::Transform* parent) {
    return BuildRewardedAdObjects(parent ? &parent->gameObject() : nullptr);
  });
}

}  // namespace game
