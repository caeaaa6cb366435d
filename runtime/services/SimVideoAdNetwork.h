/*
 * Declares an in-process video ad network that holds each outcome as an Event record, so a call
 * can return before its listener hears the result. Load progress is kept per placement, while the
 * open video has a single set of fields, which leaves room for one on screen at a time. Callers
 * initialise first, then load and show by placement id, with Update run once per frame. Listeners
 * are raw pointers the network does not own, so RemoveListener has to be called before one is
 * destroyed.
 */
#pragma once
// A local stand-in for the video network: placements fill at a set rate after
// a set delay while the network is reachable; a shown video stays open until
// the game's ad screen closes it.
#include <string>
#include <vector>

#include "random/Rng.h"
#include "services/SimAdSettings.h"
#include "services/VideoAdNetwork.h"

namespace rt {

class SimVideoAdNetwork final : public VideoAdNetwork {
 public:
  explicit SimVideoAdNetwork(const SimAdSettings& settings = {});

  // Changing the seed restarts the fill draws.
  void SetSettings(const SimAdSettings& settings);
  const SimAdSettings& Settings() const { return settings_; }
  // The placement ids that exist; loading any other fails.
  void SetPlacements(std::vector<std::string> placements);

  bool IsSupported() const override { return true; }
  void Initialize(const std::string& gameId, bool testMode, VideoAdListener* listener) override;
  bool IsInitialized() const override { return initialized_; }
  const std::string& GameId() const { return gameId_; }
  bool TestMode() const { return testMode_; }

  void Load(std::string_view placementId, VideoAdListener* listener = nullptr) override;
  void Show(std::string_view placementId, VideoAdListener* listener = nullptr) override;
  bool IsLoaded(std::string_view placementId) const override;
  void RemoveListener(VideoAdListener* listener) override;
  void Update(double realDt) override;
  std::optional<OpenAdInfo> OpenAd() const override;
  void CloseOpenAd(bool watchedToEnd = true) override;
  void ClickOpenAd() override;

 private:
  enum class EventKind { InitDone, InitFailed, Loaded, LoadFailed, ShowFailed, ShowStart, ShowClick, ShowComplete };
  // Placement and message are owned strings, because Queue takes views whose buffers may be gone
  // by the time the event is delivered.
  struct Event {
    EventKind kind = EventKind::Loaded;
    VideoAdListener* listener = nullptr;
    std::string placement;
    // Only the failure callbacks take an error and a message, and only OnShowComplete takes a
    // completion; for other kinds these defaults carry no meaning.
    AdErrorCode error = AdErrorCode::INTERNAL_ERROR;
    std::string message;
    VideoCompletion completion = VideoCompletion::UNKNOWN;
  };
  struct Placement {
    std::string id;
    bool loading = false;
    bool loaded = false;
    double remaining = 0.0;
    VideoAdListener* listener = nullptr;
  };

  bool Reachable() const;
  Placement* Find(std::string_view id);
  const Placement* Find(std::string_view id) const;
  // Still null when no listener was passed and none was given at initialisation.
  VideoAdListener* Resolve(VideoAdListener* listener) const { return listener ? listener : initListener_; }
  void Queue(EventKind kind, VideoAdListener* listener, std::string_view placement,
             AdErrorCode error = AdErrorCode::INTERNAL_ERROR, std::string_view message = {},
             VideoCompletion completion = VideoCompletion::UNKNOWN);
  void Deliver(const Event& e);
  void FinishLoad(Placement& p);

  SimAdSettings settings_;
  Rng rng_;
  std::string gameId_;
  bool testMode_ = false;
  bool initialized_ = false;
  bool initPending_ = false;
  VideoAdListener* initListener_ = nullptr;
  std::vector<Placement> placements_;
  std::vector<Event> events_;
  std::vector<Event> delivering_;
  bool open_ = false;
  std::string openPlacement_;
  VideoAdListener* openListener_ = nullptr;
  double openSeconds_ = 0.0;
};

}  // namespace rt
