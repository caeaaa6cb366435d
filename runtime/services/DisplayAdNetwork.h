#pragma once
// The display ad network: banners and medium rectangles, and full-screen
// interstitial, rewarded and app-open ads. Every result arrives later, from
// Update(), never inside the call that asked for it, so handlers may freely
// destroy or request ads.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/AdTypes.h"

namespace rt {

class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void Load() = 0;
  // Removes the banner from the screen; calling it again does nothing.
  virtual void Destroy() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual bool IsLoaded() const = 0;
  virtual bool IsDestroyed() const = 0;
  // Loaded, not hidden, not destroyed: what the client draws.
  virtual bool IsVisible() const = 0;
  virtual AdFormat Format() const = 0;  // Banner or MediumRectangle
  virtual const std::string& AdUnitId() const = 0;
  virtual AdSize Size() const = 0;
  virtual AdPosition Position() const = 0;

  std::function<void()> OnLoaded;
  std::function<void(const AdError&)> OnFailedToLoad;
  std::function<void(const AdValue&)> OnPaid;
  std::function<void()> OnImpressionRecorded;
  std::function<void()> OnClicked;
};

class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  virtual AdFormat Format() const = 0;
  virtual const std::string& AdUnitId() const = 0;
  virtual std::string ResponseInfo() const = 0;
  // Loaded and neither shown nor destroyed: each ad shows once.
  virtual bool CanShow() const = 0;
  virtual void Show() = 0;
  // Drops the ad and its handlers. An ad on screen stays until it is closed
  // and still reports the close.
  virtual void Destroy() = 0;

  std::function<void(const AdValue&)> OnPaid;
  std::function<void()> OnImpressionRecorded;
  std::function<void()> OnClicked;
  std::function<void()> OnFullScreenOpened;
  std::function<void()> OnFullScreenClosed;
  std::function<void(const AdError&)> OnFullScreenFailed;
  // Rewarded ads only, before OnFullScreenClosed, when watched to the end.
  std::function<void(const AdReward&)> OnUserEarnedReward;
};

struct AdRequest {
  std::vector<std::string> keywords;
  AdOrientation orientation = AdOrientation::Landscape;  // app-open ads
};

// ad is null when the load failed; error then says why.
using FullScreenLoadCallback = std::function<void(std::shared_ptr<FullScreenAd> ad, const AdError& error)>;

class DisplayAdNetwork {
 public:
  virtual ~DisplayAdNetwork() = default;

  virtual void Initialize(std::function<void()> onComplete) = 0;
  virtual bool IsInitialized() const = 0;

  virtual std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                                   AdPosition position) = 0;
  // format is Interstitial, Rewarded or AppOpen. Returns a request id.
  virtual int Load(AdFormat format, const std::string& adUnitId, const AdRequest& request,
                   FullScreenLoadCallback done) = 0;
  // The callback of a cancelled request is never called.
  virtual void CancelLoad(int requestId) = 0;

  int LoadInterstitial(const std::string& adUnitId, const AdRequest& request, FullScreenLoadCallback done) {
    return Load(AdFormat::Interstitial, adUnitId, request, std::move(done));
  }
  int LoadRewarded(const std::string& adUnitId, const AdRequest& request, FullScreenLoadCallback done) {
    return Load(AdFormat::Rewarded, adUnitId, request, std::move(done));
  }
  int LoadAppOpen(const std::string& adUnitId, AdOrientation orientation, FullScreenLoadCallback done) {
    AdRequest request;
    request.orientation = orientation;
    return Load(AdFormat::AppOpen, adUnitId, request, std::move(done));
  }

  // Once per frame with real (unscaled) seconds.
  virtual void Update(double realDt) = 0;

  // The full-screen ad on screen, for the client's overlay. Closing it ends
  // the show; watchedToEnd decides whether a rewarded ad pays.
  virtual std::optional<OpenAdInfo> OpenAd() const = 0;
  virtual void CloseOpenAd(bool watchedToEnd = true) = 0;
  virtual void ClickOpenAd() = 0;
  // Banners not yet destroyed, oldest first.
  virtual std::vector<std::shared_ptr<const BannerView>> Banners() const = 0;
};

}  // namespace rt
