#pragma once
// The video ad network: initialised once with a game id, then placements
// ("video", "rewardedVideo") are loaded and shown by id. Results reach a
// listener from Update(), never inside the call.
#include <optional>
#include <string>
#include <string_view>

#include "services/AdTypes.h"

namespace rt {

class VideoAdListener {
 public:
  virtual ~VideoAdListener() = default;
  virtual void OnInitializationComplete() {}
  virtual void OnInitializationFailed(AdErrorCode /*error*/, std::string_view /*message*/) {}
  virtual void OnAdLoaded(std::string_view /*placementId*/) {}
  virtual void OnAdFailedToLoad(std::string_view /*placementId*/, AdErrorCode /*error*/,
                                std::string_view /*message*/) {}
  virtual void OnShowFailure(std::string_view /*placementId*/, AdErrorCode /*error*/,
                             std::string_view /*message*/) {}
  virtual void OnShowStart(std::string_view /*placementId*/) {}
  virtual void OnShowClick(std::string_view /*placementId*/) {}
  virtual void OnShowComplete(std::string_view /*placementId*/, VideoCompletion /*completion*/) {}
};

class VideoAdNetwork {
 public:
  virtual ~VideoAdNetwork() = default;

  virtual bool IsSupported() const = 0;
  // listener receives the initialisation result and, by default, every load
  // and show result.
  virtual void Initialize(const std::string& gameId, bool testMode, VideoAdListener* listener) = 0;
  virtual bool IsInitialized() const = 0;

  // listener nullptr means the one given to Initialize.
  virtual void Load(std::string_view placementId, VideoAdListener* listener = nullptr) = 0;
  virtual void Show(std::string_view placementId, VideoAdListener* listener = nullptr) = 0;
  virtual bool IsLoaded(std::string_view placementId) const = 0;
  // A listener that goes away must call this; its pending results are dropped.
  virtual void RemoveListener(VideoAdListener* listener) = 0;

  // Once per frame with real (unscaled) seconds.
  virtual void Update(double realDt) = 0;

  // The video on screen, for the client's overlay. Closing it before the end
  // reports SKIPPED.
  virtual std::optional<OpenAdInfo> OpenAd() const = 0;
  virtual void CloseOpenAd(bool watchedToEnd = true) = 0;
  virtual void ClickOpenAd() = 0;
};

}  // namespace rt
