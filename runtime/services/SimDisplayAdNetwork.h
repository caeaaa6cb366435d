#pragma once
// A local stand-in for the display network: house ads, filled at a set rate
// after a set delay, and only while the network is reachable.
#include <memory>
#include <vector>

#include "random/Rng.h"
#include "services/DisplayAdNetwork.h"
#include "services/SimAdSettings.h"

namespace rt {

class SimBannerView;
class SimFullScreenAd;

class SimDisplayAdNetwork final : public DisplayAdNetwork {
 public:
  explicit SimDisplayAdNetwork(const SimAdSettings& settings = {});
  ~SimDisplayAdNetwork() override;
  SimDisplayAdNetwork(const SimDisplayAdNetwork&) = delete;
  SimDisplayAdNetwork& operator=(const SimDisplayAdNetwork&) = delete;

  // Changing the seed restarts the fill draws.
  void SetSettings(const SimAdSettings& settings);
  const SimAdSettings& Settings() const { return settings_; }

  void Initialize(std::function<void()> onComplete) override;
  bool IsInitialized() const override { return initialized_; }
  std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                           AdPosition position) override;
  int Load(AdFormat format, const std::string& adUnitId, const AdRequest& request,
           FullScreenLoadCallback done) override;
  void CancelLoad(int requestId) override;
  void Update(double realDt) override;
  std::optional<OpenAdInfo> OpenAd() const override;
  void CloseOpenAd(bool watchedToEnd = true) override;
  void ClickOpenAd() override;
  std::vector<std::shared_ptr<const BannerView>> Banners() const override;

 private:
  friend class SimBannerView;
  friend class SimFullScreenAd;

  struct PendingLoad {
    int id = 0;
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    FullScreenLoadCallback done;
    std::shared_ptr<SimBannerView> banner;  // set for banner loads
    double remaining = 0.0;
  };
  struct Event {
    int requestId = 0;  // 0: not tied to a load request
    std::function<void()> fire;
  };

  bool Reachable() const;
  // Decides a load's outcome: nullopt means filled.
  std::optional<AdError> Draw();
  void Resolve(PendingLoad& load);
  void Queue(std::function<void()> fire, int requestId = 0);
  void LoadBanner(const std::shared_ptr<SimBannerView>& banner);
  void ShowAd(const std::shared_ptr<SimFullScreenAd>& ad);

  SimAdSettings settings_;
  Rng rng_;
  bool initialized_ = false;
  bool initPending_ = false;
  std::function<void()> onInit_;
  int nextRequestId_ = 1;
  std::vector<PendingLoad> loads_;
  std::vector<Event> events_;
  std::vector<Event> delivering_;
  std::shared_ptr<SimFullScreenAd> open_;
  double openSeconds_ = 0.0;
  std::vector<std::weak_ptr<SimBannerView>> banners_;
  std::vector<std::weak_ptr<SimFullScreenAd>> ads_;
};

}  // namespace rt
