#pragma once
// Vocabulary shared by the ad-network interfaces.
#include <cstdint>
#include <string>

namespace rt {

enum class AdFormat { Banner, MediumRectangle, Interstitial, Rewarded, AppOpen };
// "banner", "mediumRectangle", "interstitial", "rewarded", "appOpen"
const char* AdFormatName(AdFormat format);

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
enum class AdOrientation { Landscape, Portrait };

// Banner size in screen points; width 0 means "as wide as the screen".
struct AdSize {
  int width = 320;
  int height = 50;
  static AdSize Banner() { return {320, 50}; }
  static AdSize MediumRectangle() { return {300, 250}; }
  static AdSize FullWidth() { return {0, 50}; }
};

enum class AdErrorCode {
  INTERNAL_ERROR,
  INVALID_ARGUMENT,
  NO_CONNECTION,
  NOT_INITIALIZED,
  NO_FILL,
  NOT_READY,
  ALREADY_SHOWING,
};
const char* AdErrorName(AdErrorCode code);

struct AdError {
  AdErrorCode code = AdErrorCode::INTERNAL_ERROR;
  std::string message;
  // "NO_FILL: no ad to show"
  std::string ToString() const;
};

// Revenue reported for a shown ad.
struct AdValue {
  std::int64_t micros = 0;
  std::string currency = "USD";
};

struct AdReward {
  std::string type = "reward";
  int amount = 1;
};

// How a shown video ended.
enum class VideoCompletion { COMPLETED, SKIPPED, UNKNOWN };
const char* VideoCompletionName(VideoCompletion completion);

// The full-screen ad on screen, for the game's ad screen, which shows it and
// ends it (the networks never close an ad by themselves).
struct OpenAdInfo {
  std::string what;           // "interstitial", "rewarded", "appOpen", "video", "rewardedVideo"
  double openSeconds = 0.0;   // real seconds since it opened
  bool rewarded = false;
};

}  // namespace rt
