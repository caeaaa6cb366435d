/*
 * Simulates a video ad network in which each placement is a slot with its own loading and loaded
 * flags, countdown and listener. Initialize, Load and Show record state and queue events; Update
 * settles the initialisation, runs the countdowns and then delivers the queue through Deliver.
 * Listeners are raw pointers that the network does not own, so one must be passed to
 * RemoveListener before it is destroyed. One video can be open at a time.
 */
#include "services/SimVideoAdNetwork.h"

#include "device/Device.h"
#include "services/AdTrace.h"

namespace rt {

SimVideoAdNetwork::SimVideoAdNetwork(const SimAdSettings& settings)
    : settings_(settings), rng_(settings.seed, 23) {
  SetPlacements({"video", "rewardedVideo"});
}

void SimVideoAdNetwork::SetSettings(const SimAdSettings& settings) {
  if (settings.seed != settings_.seed) rng_.Seed(settings.seed, 23);
  settings_ = settings;
}

// Rebuilds the slots from scratch, which forgets finished loads and those in progress. Pointers
// returned by Find do not survive it.
void SimVideoAdNetwork::SetPlacements(std::vector<std::string> placements) {
  placements_.clear();
  for (std::string& id : placements) placements_.push_back(Placement{std::move(id)});
}

bool SimVideoAdNetwork::Reachable() const { return settings_.reachable && Device::IsReachable(); }

// Exact match on the id; with duplicates the first one wins. Null means there is no such
// placement.
SimVideoAdNetwork::Placement* SimVideoAdNetwork::Find(std::string_view id) {
  for (Placement& p : placements_) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

const SimVideoAdNetwork::Placement* SimVideoAdNetwork::Find(std::string_view id) const {
  for (const Placement& p : placements_) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

void SimVideoAdNetwork::Queue(EventKind kind, VideoAdListener* listener, std::string_view placement,
                              AdErrorCode error, std::string_view message, VideoCompletion completion) {
  // Without a listener nobody would receive the event, so none is stored. The texts are copied
  // below because the caller's views may be gone by delivery.
  if (!listener) return;
  Event e;
  e.kind = kind;
  e.listener = listener;
  e.placement.assign(placement);
  e.error = error;
  e.message.assign(message);
  e.completion = completion;
  events_.push_back(std::move(e));
}

void SimVideoAdNetwork::Initialize(const std::string& gameId, bool testMode, VideoAdListener* listener) {
  AdTrace("init", "video-network", testMode ? "test" : "");
  gameId_ = gameId;
  testMode_ = testMode;
  initListener_ = listener;
  // A repeated call succeeds without testing reachability again. Otherwise the next Update
  // decides, and after a failure Initialize may be called once more.
  if (initialized_) {
    Queue(EventKind::InitDone, listener, {});
    return;
  }
  initPending_ = true;
}

void SimVideoAdNetwork::Load(std::string_view placementId, VideoAdListener* listener) {
  AdTrace("load", placementId);
  VideoAdListener* to = Resolve(listener);
  Placement* p = Find(placementId);
  if (!p) {
    AdTrace("failed", placementId, AdErrorName(AdErrorCode::INVALID_ARGUMENT));
    Queue(EventKind::LoadFailed, to, placementId, AdErrorCode::INVALID_ARGUMENT, "no such placement");
    return;
  }
  // A load is accepted while initialisation is pending; its countdown starts only once that
  // succeeds.
  if (!initialized_ && !initPending_) {
    AdTrace("failed", placementId, AdErrorName(AdErrorCode::NOT_INITIALIZED));
    Queue(EventKind::LoadFailed, to, placementId, AdErrorCode::NOT_INITIALIZED, "the network was not initialised");
    return;
  }
  // Each placement reports to one listener, the latest to call Load. A second Load during loading
  // joins the first: it takes over the result but does not restart the countdown.
  p->listener = to;
  // A video that is already loaded is reported again without a new draw.
  if (p->loaded) {
    AdTrace("loaded", placementId);
    Queue(EventKind::Loaded, to, placementId);
    return;
  }
  if (!p->loading) {
    p->loading = true;
    p->remaining = settings_.loadDelay;
  }
}

// Settles one placement whose countdown ran out. Unreachable fails without using a draw; otherwise
// the draw decides, and a filled placement stays loaded until Show uses it.
void SimVideoAdNetwork::FinishLoad(Placement& p) {
  p.loading = false;
  AdErrorCode error = AdErrorCode::INTERNAL_ERROR;
  const char* message = "";
  bool filled = false;
  if (!Reachable()) {
    error = AdErrorCode::NO_CONNECTION;
    message = "network unreachable";
  } else {
    // One draw per load whatever the rate, so changing the rate keeps the stream.
    const float v = rng_.Value();
    filled = settings_.fillRate >= 1.0 || (settings_.fillRate > 0.0 && v < settings_.fillRate);
    // Preset for the unfilled case; a filled load ignores both values.
    error = AdErrorCode::NO_FILL;
    message = "no ad to show";
  }
  if (filled) {
    p.loaded = true;
    AdTrace("loaded", p.id);
    Queue(EventKind::Loaded, p.listener, p.id);
  } else {
    AdTrace("failed", p.id, AdErrorName(error));
    Queue(EventKind::LoadFailed, p.listener, p.id, error, message);
  }
}

void SimVideoAdNetwork::Show(std::string_view placementId, VideoAdListener* listener) {
  AdTrace("show", placementId);
  VideoAdListener* to = Resolve(listener);
  Placement* p = Find(placementId);
  AdErrorCode error = AdErrorCode::INTERNAL_ERROR;
  // Stays null when the show may go ahead; a message marks a refusal.
  const char* message = nullptr;
  // The first test that matches picks the error. With a video already open, an unloaded placement
  // therefore reports ALREADY_SHOWING, not NOT_READY. A refused show leaves the loaded flag alone.
  if (!p) {
    error = AdErrorCode::INVALID_ARGUMENT;
    message = "no such placement";
  } else if (!initialized_) {
    error = AdErrorCode::NOT_INITIALIZED;
    message = "the network was not initialised";
  } else if (open_) {
    error = AdErrorCode::ALREADY_SHOWING;
    message = "another video is on screen";
  } else if (!p->loaded) {
    error = AdErrorCode::NOT_READY;
    message = "the placement is not loaded";
  }
  if (message) {
    AdTrace("show-failed", placementId, AdErrorName(error));
    Queue(EventKind::ShowFailed, to, placementId, error, message);
    return;
  }
  p->loaded = false;  // each loaded video shows once
  open_ = true;
  openPlacement_ = p->id;
  // Kept apart from the placement's listener, so a Load with another listener during the show does
  // not redirect the click and completion events.
  openListener_ = to;
  openSeconds_ = 0.0;
  AdTrace("opened", placementId);
  Queue(EventKind::ShowStart, to, placementId);
}

bool SimVideoAdNetwork::IsLoaded(std::string_view placementId) const {
  const Placement* p = Find(placementId);
  return p && p->loaded;
}

// Clears the pointer wherever it is kept, including events not yet delivered. Those events stay in
// place with a null listener, which Deliver skips, so the index in Update remains valid. A load in
// progress carries on and can still fill its placement, with nobody told.
void SimVideoAdNetwork::RemoveListener(VideoAdListener* listener) {
  if (!listener) return;
  if (initListener_ == listener) initListener_ = nullptr;
  if (openListener_ == listener) openListener_ = nullptr;
  for (Placement& p : placements_) {
    if (p.listener == listener) p.listener = nullptr;
  }
  for (auto* list : {&events_, &delivering_}) {
    for (Event& e : *list) {
      if (e.listener == listener) e.listener = nullptr;
    }
  }
}

std::optional<OpenAdInfo> SimVideoAdNetwork::OpenAd() const {
  if (!open_) return std::nullopt;
  OpenAdInfo info;
  info.what = openPlacement_;
  info.openSeconds = openSeconds_;
  // Decided by the id alone: any other placement name counts as not rewarded.
  info.rewarded = openPlacement_ == "rewardedVideo";
  return info;
}

void SimVideoAdNetwork::CloseOpenAd(bool watchedToEnd) {
  if (!open_) return;
  // Cleared before the event is delivered, so another video can be shown straight away.
  open_ = false;
  const VideoCompletion completion = watchedToEnd ? VideoCompletion::COMPLETED : VideoCompletion::SKIPPED;
  AdTrace("closed", openPlacement_, VideoCompletionName(completion));
  // The error argument only fills the parameter list; Deliver passes just the placement and the
  // completion for this kind.
  Queue(EventKind::ShowComplete, openListener_, openPlacement_, AdErrorCode::INTERNAL_ERROR, {}, completion);
  openListener_ = nullptr;
}

void SimVideoAdNetwork::ClickOpenAd() {
  if (!open_) return;
  AdTrace("clicked", openPlacement_);
  Queue(EventKind::ShowClick, openListener_, openPlacement_);
}

void SimVideoAdNetwork::Deliver(const Event& e) {
  // Read at the moment of delivery, so a listener removed by an earlier event in the batch is not
  // called.
  VideoAdListener* l = e.listener;
  if (!l) return;
  switch (e.kind) {
    case EventKind::InitDone: l->OnInitializationComplete(); break;
    case EventKind::InitFailed: l->OnInitializationFailed(e.error, e.message); break;
    case EventKind::Loaded: l->OnAdLoaded(e.placement); break;
    case EventKind::LoadFailed: l->OnAdFailedToLoad(e.placement, e.error, e.message); break;
    case EventKind::ShowFailed: l->OnShowFailure(e.placement, e.error, e.message); break;
    case EventKind::ShowStart: l->OnShowStart(e.placement); break;
    case EventKind::ShowClick: l->OnShowClick(e.placement); break;
    case EventKind::ShowComplete: l->OnShowComplete(e.placement, e.completion); break;
  }
}

void SimVideoAdNetwork::Update(double realDt) {
  if (initPending_) {
    initPending_ = false;
    if (Reachable()) {
      initialized_ = true;
      AdTrace("initialized", "video-network");
      Queue(EventKind::InitDone, initListener_, {});
    } else {
      AdTrace("init-failed", "video-network", AdErrorName(AdErrorCode::NO_CONNECTION));
      Queue(EventKind::InitFailed, initListener_, {}, AdErrorCode::NO_CONNECTION, "network unreachable");
      // Loads waiting for the initialisation fail with it.
      for (Placement& p : placements_) {
        // Placements that are not loading have nobody waiting for a result.
        if (!p.loading) continue;
        p.loading = false;
        AdTrace("failed", p.id, AdErrorName(AdErrorCode::NOT_INITIALIZED));
        Queue(EventKind::LoadFailed, p.listener, p.id, AdErrorCode::NOT_INITIALIZED,
              "the network was not initialised");
      }
    }
  }

  if (initialized_) {
    for (Placement& p : placements_) {
      if (!p.loading) continue;
      // The step that completes initialisation already counts. With a delay of 0.5 and steps of
      // 0.25, a load waiting on it has 0.25 left after that Update and finishes in the next.
      p.remaining -= realDt;
      // FinishLoad queues its result and calls no listener, so listener code cannot change
      // placements_ during this loop.
      if (p.remaining <= 0.0) FinishLoad(p);
    }
  }

  if (open_) openSeconds_ += realDt;

  if (events_.empty()) return;
  delivering_.clear();
  // Events queued by listeners go to the emptied events_ and wait for the next Update. Keeping the
  // batch in a member lets RemoveListener reach what is left of it.
  delivering_.swap(events_);
  for (std::size_t i = 0; i < delivering_.size(); ++i) Deliver(delivering_[i]);
  delivering_.clear();
}

}  // namespace rt
