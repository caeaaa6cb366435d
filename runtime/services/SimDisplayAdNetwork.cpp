/*
 * Simulates a display ad network that advances when Update is called. Load requests wait in loads_
 * with a countdown; when it runs out, Resolve decides the outcome and queues an event, and the
 * same Update then runs the queued events, which call the handlers. The ad objects call back into
 * the network through a raw pointer that its destructor clears, while the network tracks them
 * through weak pointers. At most one full-screen ad is open at a time, held in open_.
 */
#include "services/SimDisplayAdNetwork.h"

#include <algorithm>

#include "device/Device.h"
#include "services/AdTrace.h"

namespace rt {

// --- the ad objects handed to the game ---------------------------------------

class SimBannerView final : public BannerView {
 public:
  SimBannerView(SimDisplayAdNetwork* net, AdFormat format, std::string adUnitId, AdSize size, AdPosition position)
      : net_(net), format_(format), adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

  // Does nothing once the view is destroyed or the network is gone. The pending load receives a
  // shared pointer, so the view lives at least until that load is resolved.
  void Load() override {
    if (net_ && !destroyed_) net_->LoadBanner(self_.lock());
  }
  // Only sets a flag. A load still pending runs its countdown, and Resolve then drops its result.
  void Destroy() override {
    if (destroyed_) return;
    destroyed_ = true;
    AdTrace("destroy", AdFormatName(format_));
  }
  void Show() override { hidden_ = false; }
  void Hide() override { hidden_ = true; }
  bool IsLoaded() const override { return loaded_; }
  bool IsDestroyed() const override { return destroyed_; }
  bool IsVisible() const override { return loaded_ && !hidden_ && !destroyed_; }
  AdFormat Format() const override { return format_; }
  const std::string& AdUnitId() const override { return adUnitId_; }
  AdSize Size() const override { return size_; }
  AdPosition Position() const override { return position_; }

  SimDisplayAdNetwork* net_;
  // Set by CreateBanner right after construction. It is weak because a shared pointer to itself
  // would keep the view alive forever.
  std::weak_ptr<SimBannerView> self_;
  AdFormat format_;
  std::string adUnitId_;
  AdSize size_;
  AdPosition position_;
  // Set by the first filled load and not cleared afterwards, so a later load that fails leaves the
  // banner visible.
  bool loaded_ = false;
  bool hidden_ = false;
  bool destroyed_ = false;
};

class SimFullScreenAd final : public FullScreenAd {
 public:
  // Ready becomes Open in ShowAd and Spent in CloseOpenAd, with no way back to Ready. Destroy
  // moves a Ready or Spent ad straight to Destroyed; an Open one gets there when its close event
  // runs.
  enum class State { Ready, Open, Spent, Destroyed };

  SimFullScreenAd(SimDisplayAdNetwork* net, AdFormat format, std::string adUnitId)
      : net_(net), format_(format), adUnitId_(std::move(adUnitId)) {}

  AdFormat Format() const override { return format_; }
  const std::string& AdUnitId() const override { return adUnitId_; }
  std::string ResponseInfo() const override { return "house ad for " + adUnitId_; }
  bool CanShow() const override { return net_ && state_ == State::Ready; }
  void Show() override {
    if (net_) net_->ShowAd(self_.lock());
  }
  void Destroy() override {
    if (state_ == State::Destroyed) return;
    AdTrace("destroy", AdFormatName(format_));
    if (state_ == State::Open) {
      // The handlers must survive until the close event has reported the reward and the close, so
      // that event finishes the destruction.
      destroyAfterClose_ = true;
      return;
    }
    DropHandlers();
    state_ = State::Destroyed;
  }

  // Queued events read the handlers when they run, so after this they find them empty and do
  // nothing. Clearing also releases captures, which breaks the cycle when a handler holds a shared
  // pointer to its own ad.
  void DropHandlers() {
    OnPaid = nullptr;
    OnImpressionRecorded = nullptr;
    OnClicked = nullptr;
    OnFullScreenOpened = nullptr;
    OnFullScreenClosed = nullptr;
    OnFullScreenFailed = nullptr;
    OnUserEarnedReward = nullptr;
  }

  SimDisplayAdNetwork* net_;
  std::weak_ptr<SimFullScreenAd> self_;
  AdFormat format_;
  std::string adUnitId_;
  State state_ = State::Ready;
  bool destroyAfterClose_ = false;
};

namespace {

// Handlers are copied before the call: a handler may destroy its own ad.
template <typename Handler, typename... Args>
void Fire(const Handler& handler, Args&&... args) {
  Handler copy = handler;
  if (copy) copy(std::forward<Args>(args)...);
}

// Called before an ad is added, so entries for ads already freed do not pile up. The order of the
// rest is kept.
template <typename T>
void Prune(std::vector<std::weak_ptr<T>>& list) {
  std::erase_if(list, [](const std::weak_ptr<T>& w) { return w.expired(); });
}

}  // namespace

// --- the network --------------------------------------------------------------

SimDisplayAdNetwork::SimDisplayAdNetwork(const SimAdSettings& settings)
    : settings_(settings), rng_(settings.seed, 11) {}

SimDisplayAdNetwork::~SimDisplayAdNetwork() {
  // Ads the game still holds outlive us: they become inert.
  for (auto& w : banners_) {
    if (auto b = w.lock()) b->net_ = nullptr;
  }
  for (auto& w : ads_) {
    if (auto a = w.lock()) a->net_ = nullptr;
  }
}

void SimDisplayAdNetwork::SetSettings(const SimAdSettings& settings) {
  // Reseeds only for a different seed, so a change of rate or delay leaves the draw sequence where
  // it was. Loads already waiting keep the delay they started with.
  if (settings.seed != settings_.seed) rng_.Seed(settings.seed, 11);
  settings_ = settings;
}

bool SimDisplayAdNetwork::Reachable() const { return settings_.reachable && Device::IsReachable(); }

// Reachability is tested when the load comes due, not when it was requested. An unreachable
// network returns before the draw and so does not advance the stream.
std::optional<AdError> SimDisplayAdNetwork::Draw() {
  if (!Reachable()) return AdError{AdErrorCode::NO_CONNECTION, "network unreachable"};
  // One draw per load whatever the rate, so changing the rate keeps the stream.
  const float v = rng_.Value();
  // With a rate of 0.3, a draw of 0.25 is filled and one of 0.6 gives NO_FILL. A rate of 1 or more
  // fills whatever the draw, and 0 or less never fills.
  const bool filled = settings_.fillRate >= 1.0 || (settings_.fillRate > 0.0 && v < settings_.fillRate);
  if (!filled) return AdError{AdErrorCode::NO_FILL, "no ad to show"};
  return std::nullopt;
}

void SimDisplayAdNetwork::Queue(std::function<void()> fire, int requestId) {
  events_.push_back(Event{requestId, std::move(fire)});
}

// Once initialised, the callback is queued directly. Before that, the next Update sets the flag,
// queues the callback and runs it in the same pass. Loads do not wait for initialisation.
void SimDisplayAdNetwork::Initialize(std::function<void()> onComplete) {
  AdTrace("init", "display-network");
  if (initialized_) {
    if (onComplete) Queue(std::move(onComplete));
    return;
  }
  initPending_ = true;
  onInit_ = std::move(onComplete);
}

std::shared_ptr<BannerView> SimDisplayAdNetwork::CreateBanner(const std::string& adUnitId, AdSize size,
                                                              AdPosition position) {
  // Only exactly 300 by 250 counts as a medium rectangle; 320 by 50, for example, is a Banner.
  const AdFormat format = size.width == 300 && size.height == 250 ? AdFormat::MediumRectangle : AdFormat::Banner;
  auto banner = std::make_shared<SimBannerView>(this, format, adUnitId, size, position);
  // Must be set before the view is handed out, because LoadBanner dereferences what self_ locks
  // to.
  banner->self_ = banner;
  Prune(banners_);
  banners_.push_back(banner);
  return banner;
}

void SimDisplayAdNetwork::LoadBanner(const std::shared_ptr<SimBannerView>& banner) {
  AdTrace("load", AdFormatName(banner->format_));
  PendingLoad load;
  load.id = nextRequestId_++;
  load.format = banner->format_;
  load.adUnitId = banner->adUnitId_;
  load.banner = banner;
  load.remaining = settings_.loadDelay;
  loads_.push_back(std::move(load));
}

int SimDisplayAdNetwork::Load(AdFormat format, const std::string& adUnitId, const AdRequest& /*request*/,
                              FullScreenLoadCallback done) {
  AdTrace("load", AdFormatName(format));
  PendingLoad load;
  load.id = nextRequestId_++;
  load.format = format;
  load.adUnitId = adUnitId;
  load.done = std::move(done);
  load.remaining = settings_.loadDelay;
  if (format == AdFormat::Banner || format == AdFormat::MediumRectangle) {
    // Banners load through their view; a full-screen load of one is a caller mistake.
    const int id = load.id;
    FullScreenLoadCallback cb = std::move(load.done);
    // Skips the load delay: the error goes out with the next batch of events. It carries the id,
    // so CancelLoad can still silence it.
    Queue([cb] {
      if (cb) cb(nullptr, AdError{AdErrorCode::INVALID_ARGUMENT, "banners load through CreateBanner"});
    }, id);
    return id;
  }
  loads_.push_back(std::move(load));
  return loads_.back().id;
}

// A request may be waiting in loads_, queued in events_ or part of the batch being delivered, so
// all three are searched. Events are emptied rather than erased because Update may be walking
// delivering_ by index. Id 0 is refused since it marks events that belong to no request.
void SimDisplayAdNetwork::CancelLoad(int requestId) {
  if (requestId == 0) return;
  std::erase_if(loads_, [&](const PendingLoad& l) { return l.id == requestId; });
  for (auto* list : {&events_, &delivering_}) {
    for (Event& e : *list) {
      if (e.requestId == requestId) e.fire = nullptr;
    }
  }
}

void SimDisplayAdNetwork::Resolve(PendingLoad& load) {
  // Drawn before the destroyed check, so a banner destroyed while loading still uses its place in
  // the draw sequence.
  const std::optional<AdError> error = Draw();
  const char* what = AdFormatName(load.format);
  if (load.banner) {
    std::shared_ptr<SimBannerView> banner = load.banner;
    if (banner->destroyed_) return;
    if (error) {
      AdTrace("failed", what, AdErrorName(error->code));
      Queue([banner, err = *error] { Fire(banner->OnFailedToLoad, err); });
      return;
    }
    AdTrace("loaded", what);
    banner->loaded_ = true;
    Queue([banner] {
      // Checked again because an earlier handler may have destroyed the banner after the load was
      // resolved.
      if (banner->destroyed_) return;
      Fire(banner->OnLoaded);
      Fire(banner->OnImpressionRecorded);
      Fire(banner->OnPaid, AdValue{});
    });
    return;
  }
  FullScreenLoadCallback done = std::move(load.done);
  if (error) {
    AdTrace("failed", what, AdErrorName(error->code));
    Queue([done, err = *error] {
      if (done) done(nullptr, err);
    }, load.id);
    return;
  }
  AdTrace("loaded", what);
  auto ad = std::make_shared<SimFullScreenAd>(this, load.format, load.adUnitId);
  ad->self_ = ad;
  Prune(ads_);
  ads_.push_back(ad);
  // Until delivery this closure holds the ad alive, as ads_ is weak. If the request is cancelled,
  // or the callback does not keep the pointer, the ad is freed with the closure.
  Queue([done, ad] {
    if (done) done(ad, AdError{});
  }, load.id);
}

void SimDisplayAdNetwork::ShowAd(const std::shared_ptr<SimFullScreenAd>& ad) {
  const char* what = AdFormatName(ad->format_);
  AdTrace("show", what);
  std::optional<AdError> error;
  // The ad's own state is tested first, so showing the open ad again gives NOT_READY, not
  // ALREADY_SHOWING. A Ready ad refused because another is open stays Ready and can be shown
  // later.
  if (ad->state_ != SimFullScreenAd::State::Ready) {
    error = AdError{AdErrorCode::NOT_READY, "the ad was already shown or destroyed"};
  } else if (open_) {
    error = AdError{AdErrorCode::ALREADY_SHOWING, "another ad is on screen"};
  }
  if (error) {
    AdTrace("show-failed", what, AdErrorName(error->code));
    Queue([ad, err = *error] { Fire(ad->OnFullScreenFailed, err); });
    return;
  }
  ad->state_ = SimFullScreenAd::State::Open;
  // A strong reference, so the ad stays alive on screen even if the game lets go of it.
  open_ = ad;
  openSeconds_ = 0.0;
  AdTrace("opened", what);
  Queue([ad] {
    Fire(ad->OnFullScreenOpened);
    Fire(ad->OnImpressionRecorded);
    Fire(ad->OnPaid, AdValue{});
  });
}

std::optional<OpenAdInfo> SimDisplayAdNetwork::OpenAd() const {
  if (!open_) return std::nullopt;
  OpenAdInfo info;
  info.what = AdFormatName(open_->format_);
  info.openSeconds = openSeconds_;
  info.rewarded = open_->format_ == AdFormat::Rewarded;
  return info;
}

void SimDisplayAdNetwork::CloseOpenAd(bool watchedToEnd) {
  if (!open_) return;
  // The slot is emptied at once, so another ad can be shown before the close event is delivered.
  std::shared_ptr<SimFullScreenAd> ad = std::move(open_);
  open_.reset();
  ad->state_ = SimFullScreenAd::State::Spent;
  const bool rewarded = ad->format_ == AdFormat::Rewarded;
  const bool pays = rewarded && watchedToEnd;
  AdTrace("closed", AdFormatName(ad->format_), rewarded ? (pays ? "EARNED" : "SKIPPED") : "");
  Queue([ad, pays] {
    if (pays) Fire(ad->OnUserEarnedReward, AdReward{});
    Fire(ad->OnFullScreenClosed);
    // Runs after both handlers, completing a Destroy that was called while the ad was open.
    if (ad->destroyAfterClose_) {
      ad->DropHandlers();
      ad->state_ = SimFullScreenAd::State::Destroyed;
    }
  });
}

void SimDisplayAdNetwork::ClickOpenAd() {
  if (!open_) return;
  AdTrace("clicked", AdFormatName(open_->format_));
  Queue([ad = open_] { Fire(ad->OnClicked); });
}

std::vector<std::shared_ptr<const BannerView>> SimDisplayAdNetwork::Banners() const {
  std::vector<std::shared_ptr<const BannerView>> out;
  for (const auto& w : banners_) {
    if (auto b = w.lock(); b && !b->destroyed_) out.push_back(b);
  }
  return out;
}

// Initialisation and due loads come before delivery, so their results go out in this same call.
void SimDisplayAdNetwork::Update(double realDt) {
  if (initPending_) {
    initPending_ = false;
    initialized_ = true;
    AdTrace("initialized", "display-network");
    if (onInit_) Queue(std::move(onInit_));
    onInit_ = nullptr;
  }

  if (!loads_.empty()) {
    // Results in request order; loads asked for by handlers wait for the next frame.
    std::vector<PendingLoad> due;
    for (PendingLoad& l : loads_) {
      // With a delay of 0.5 and steps of 0.2, remaining goes 0.3, 0.1, -0.1 and the load comes due
      // on the third Update.
      l.remaining -= realDt;
      if (l.remaining <= 0.0) due.push_back(std::move(l));
    }
    // Relies on a moved-from PendingLoad keeping its remaining value, since moving a double copies
    // it. That marks the entries already taken into due.
    std::erase_if(loads_, [](const PendingLoad& l) { return l.remaining <= 0.0; });
    for (PendingLoad& l : due) Resolve(l);
  }

  if (open_) openSeconds_ += realDt;

  if (events_.empty()) return;
  delivering_.clear();
  // Events queued by handlers land in the emptied events_ and wait for the next Update. The batch
  // is a member, not a local, so that CancelLoad can reach entries that have not run yet.
  delivering_.swap(events_);
  for (std::size_t i = 0; i < delivering_.size(); ++i) {
    // Moved out first, so a callback that cancels its own request clears an empty slot and not the
    // function being run.
    std::function<void()> fire = std::move(delivering_[i].fire);
    if (fire) fire();
  }
  delivering_.clear();
}

}  // namespace rt
