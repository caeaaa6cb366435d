/*
 * Drives the simulated video and display ad networks, the Services facade and Analytics without a
 * real network or clock. Time moves only through Update(dt), which delivers pending loads and
 * callbacks, so a typical test requests an ad, updates, shows it, closes it and updates again.
 * Results are read from two sides: the calls a listener or callback received, and the lines
 * written to the log. Log, Services and Device hold global state, which the fixture sets back
 * around each test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LeafTempDir.h"
#include "device/Device.h"
#include "log/Log.h"
#include "services/Analytics.h"
#include "services/Services.h"
#include "services/SimDisplayAdNetwork.h"
#include "services/SimVideoAdNetwork.h"

namespace {

// Collects the Ad and Event log lines separately, so tests can compare a network's full trace with
// an exact list.
class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::Log::Reset();
    rt::Services::Reset();
    // Reachability belongs to the device and not to a network object. Tests that switch it off
    // would otherwise make the loads of later tests fail.
    rt::Device::SetReachable(true);
    rt::Log::AddSink([this](const rt::LogLine& l) {
      if (l.kind == rt::LogKind::Ad) ads_.push_back(l.text);
      if (l.kind == rt::LogKind::Event) events_.push_back(l.text);
    });
  }
  void TearDown() override {
    rt::Services::Reset();
    rt::Device::SetReachable(true);
    rt::Log::Reset();
  }

  // A fill rate of 1.0 fills every load and 0.0 fills none, which keeps chance out of the tests
  // that use them. Without a delay, a load is answered by the next Update.
  static rt::SimAdSettings Settings(double fill, double delay = 0.0) {
    rt::SimAdSettings s;
    s.fillRate = fill;
    s.loadDelay = delay;
    return s;
  }
  template <typename Net>
  static void Run(Net& net, int frames, double dt = 0.25) {
    // The default step of 0.25 s is exact in binary, so adding it up reaches delays such as 0.5 or
    // 1.0 without rounding error.
    for (int i = 0; i < frames; ++i) net.Update(dt);
  }

  std::vector<std::string> ads_;
  std::vector<std::string> events_;
};

// Records every listener call as one text.
struct RecordingListener : rt::VideoAdListener {
  std::vector<std::string> calls;
  void OnInitializationComplete() override { calls.push_back("init"); }
  void OnInitializationFailed(rt::AdErrorCode e, std::string_view) override {
    calls.push_back(std::string("init-failed ") + rt::AdErrorName(e));
  }
  void OnAdLoaded(std::string_view p) override { calls.push_back("loaded " + std::string(p)); }
  void OnAdFailedToLoad(std::string_view p, rt::AdErrorCode e, std::string_view) override {
    calls.push_back("load-failed " + std::string(p) + " " + rt::AdErrorName(e));
  }
  void OnShowFailure(std::string_view p, rt::AdErrorCode e, std::string_view) override {
    calls.push_back("show-failed " + std::string(p) + " " + rt::AdErrorName(e));
  }
  void OnShowStart(std::string_view p) override { calls.push_back("start " + std::string(p)); }
  void OnShowClick(std::string_view p) override { calls.push_back("click " + std::string(p)); }
  void OnShowComplete(std::string_view p, rt::VideoCompletion c) override {
    calls.push_back("complete " + std::string(p) + " " + rt::VideoCompletionName(c));
  }
};

// What a full-screen ad reported, in order.
struct AdLog {
  std::vector<std::string> calls;
  std::shared_ptr<rt::FullScreenAd> ad;
  rt::FullScreenLoadCallback Callback() {
    // The handlers keep a pointer to this AdLog, so it must stay in place for as long as the ad
    // can still call them.
    return [this](std::shared_ptr<rt::FullScreenAd> loaded, const rt::AdError& error) {
      if (!loaded) {
        calls.push_back("failed " + std::string(rt::AdErrorName(error.code)));
        return;
      }
      calls.push_back("loaded");
      // Holding the ad here keeps it alive after the load callback returns, so that a test can
      // show it later.
      ad = loaded;
      ad->OnFullScreenOpened = [this] { calls.push_back("opened"); };
      ad->OnFullScreenClosed = [this] { calls.push_back("closed"); };
      // The reward handler is separate from the close handler, so the log shows whether a reward
      // came and whether it came before the close.
      ad->OnUserEarnedReward = [this](const rt::AdReward&) { calls.push_back("earned"); };
      ad->OnFullScreenFailed = [this](const rt::AdError& e) {
        calls.push_back("show-failed " + std::string(rt::AdErrorName(e.code)));
      };
    };
  }
};

TEST_F(ServicesTest, VideoPlacementLoadsShowsAndCompletes) {
  rt::SimVideoAdNetwork net(Settings(1.0, 0.5));
  RecordingListener l;
  net.Initialize("1234567", true, &l);
  // Load is accepted before the initialisation has finished and waits for it: the trace has the
  // load request ahead of the initialized line.
  net.Load("rewardedVideo");
  Run(net, 1);
  EXPECT_EQ(l.calls, (std::vector<std::string>{"init"}));
  Run(net, 1);  // 0.5 s after the initialisation
  EXPECT_TRUE(net.IsLoaded("rewardedVideo"));
  net.Show("rewardedVideo");
  EXPECT_TRUE(net.OpenAd().has_value());
  Run(net, 2);  // stays until the game ends it
  ASSERT_TRUE(net.OpenAd().has_value());
  net.CloseOpenAd(/*watchedToEnd=*/true);
  // The ad leaves the screen as soon as it is closed. The listener's calls are compared only after
  // one more Update.
  EXPECT_FALSE(net.OpenAd().has_value());
  net.Update(0.25);
  EXPECT_EQ(l.calls, (std::vector<std::string>{"init", "loaded rewardedVideo", "start rewardedVideo",
                                               "complete rewardedVideo COMPLETED"}));
  EXPECT_FALSE(net.IsLoaded("rewardedVideo"));  // one show per load
  EXPECT_EQ(ads_, (std::vector<std::string>{"init video-network test", "load rewardedVideo", "initialized video-network",
                                            "loaded rewardedVideo", "show rewardedVideo", "opened rewardedVideo",
                                            "closed rewardedVideo COMPLETED"}));
}

TEST_F(ServicesTest, VideoClosedEarlyIsSkippedAndShowFailuresAreReported) {
  rt::SimVideoAdNetwork net(Settings(1.0));
  RecordingListener l;
  // No listener has been registered through Initialize yet, so this call brings its own to receive
  // the failure.
  net.Show("video", &l);  // before initialising
  net.Initialize("", false, &l);
  net.Update(0.25);
  net.Show("video");   // nothing loaded
  net.Show("videoo");  // no such placement
  net.Load("video");
  Run(net, 2);
  net.Show("video");
  // The second Show fails with ALREADY_SHOWING but leaves the open ad alone, which still gets its
  // click and its completion.
  net.Show("video");  // already on screen
  Run(net, 40);       // stays open without a close
  ASSERT_TRUE(net.OpenAd().has_value());
  EXPECT_EQ(net.OpenAd()->what, "video");
  // 40 updates of 0.25 s make 10 s, counted from the Show and not disturbed by the refused second
  // one.
  EXPECT_DOUBLE_EQ(net.OpenAd()->openSeconds, 10.0);
  net.ClickOpenAd();
  // Closing with false means not watched to the end, which the listener hears as SKIPPED rather
  // than COMPLETED.
  net.CloseOpenAd(false);
  net.Update(0.25);
  EXPECT_EQ(l.calls, (std::vector<std::string>{
                         "show-failed video NOT_INITIALIZED", "init", "show-failed video NOT_READY",
                         "show-failed videoo INVALID_ARGUMENT", "loaded video",
                         "start video", "show-failed video ALREADY_SHOWING", "click video", "complete video SKIPPED"}));
}

TEST_F(ServicesTest, FillRateDecidesLoads) {
  struct Case {
    double fill;
    int expectedFilled;
  };
  // The two extremes have certain outcomes: none of the 20 loads is filled at 0.0 and all 20 are
  // at 1.0.
  for (const Case& c : {Case{0.0, 0}, Case{1.0, 20}}) {
    rt::SimVideoAdNetwork video(Settings(c.fill));
    rt::SimDisplayAdNetwork display(Settings(c.fill));
    RecordingListener l;
    video.Initialize("g", false, &l);
    video.Update(0.1);
    int displayFilled = 0;
    int videoFilled = 0;
    for (int i = 0; i < 20; ++i) {
      display.LoadInterstitial("unit", {}, [&](std::shared_ptr<rt::FullScreenAd> ad, const rt::AdError& e) {
        displayFilled += ad != nullptr;
        // An unfilled load still gets its callback, with a null ad and NO_FILL as the reason.
        if (!ad) {
          EXPECT_EQ(e.code, rt::AdErrorCode::NO_FILL);
        }
      });
      video.Load("video");
      display.Update(0.1);
      video.Update(0.1);
      videoFilled += video.IsLoaded("video");
      if (video.IsLoaded("video")) {
        // Showing and closing uses up the loaded ad. Otherwise IsLoaded would stay true from an
        // earlier round, and the count would not say whether this round's load was filled.
        video.Show("video");
        video.CloseOpenAd();
      }
      video.Update(0.1);
    }
    EXPECT_EQ(displayFilled, c.expectedFilled) << c.fill;
    EXPECT_EQ(videoFilled, c.expectedFilled) << c.fill;
  }

  // A partial rate follows the seed: the same pattern each run, with both outcomes.
  auto pattern = [](std::uint32_t seed) {
    rt::SimAdSettings s = Settings(0.5);
    s.seed = seed;
    rt::SimDisplayAdNetwork net(s);
    std::string out;
    for (int i = 0; i < 40; ++i) {
      // Each load is answered by the Update that follows it, while out is still in scope, and adds
      // one digit: '1' for filled, '0' for not.
      net.LoadInterstitial("unit", {}, [&](std::shared_ptr<rt::FullScreenAd> ad, const rt::AdError&) {
        out.push_back(ad ? '1' : '0');
      });
      net.Update(0.1);
    }
    return out;
  };
  const std::string first = pattern(5);
  EXPECT_EQ(first, pattern(5));
  EXPECT_NE(first.find('0'), std::string::npos);
  EXPECT_NE(first.find('1'), std::string::npos);
}

TEST_F(ServicesTest, LoadDelayCountsRealSeconds) {
  rt::SimDisplayAdNetwork net(Settings(1.0, 1.0));
  AdLog log;
  net.LoadInterstitial("unit", {}, log.Callback());
  // Three steps make 0.75 s, short of the 1.0 s delay; the fourth reaches it exactly.
  Run(net, 3);
  EXPECT_TRUE(log.calls.empty());
  net.Update(0.25);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"loaded"}));

  AdLog cancelled;
  const int id = net.LoadInterstitial("unit", {}, cancelled.Callback());
  net.CancelLoad(id);
  // Eight steps are 2 s, twice the delay, so the silence comes from the cancellation and not from
  // stopping too early.
  Run(net, 8);
  EXPECT_TRUE(cancelled.calls.empty());
}

TEST_F(ServicesTest, UnreachableNetworkFailsEverything) {
  rt::Device::SetReachable(false);
  rt::SimDisplayAdNetwork display(Settings(1.0));
  AdLog log;
  // The request itself does not throw or return an error: the failure arrives through the
  // callback, as any other load result does.
  display.LoadInterstitial("unit", {}, log.Callback());
  display.Update(0.1);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"failed NO_CONNECTION"}));

  rt::SimVideoAdNetwork video(Settings(1.0));
  RecordingListener l;
  video.Initialize("g", false, &l);
  video.Load("video");  // waits for the initialisation, fails with it
  video.Update(0.1);
  rt::Device::SetReachable(true);  // coming online later does not initialise
  video.Load("video");
  video.Update(0.1);
  // The first load fails because the initialisation it waited for failed, the second because the
  // network stayed uninitialised. Neither reports NO_CONNECTION, which goes to the initialisation
  // alone.
  EXPECT_EQ(l.calls, (std::vector<std::string>{"init-failed NO_CONNECTION", "load-failed video NOT_INITIALIZED",
                                               "load-failed video NOT_INITIALIZED"}));

  rt::SimAdSettings off = Settings(1.0);
  off.reachable = false;  // the network's own setting
  rt::SimDisplayAdNetwork offline(off);
  AdLog offLog;
  // The device is reachable again at this point, so the failure can only come from the network's
  // own setting.
  offline.LoadRewarded("unit", {}, offLog.Callback());
  offline.Update(0.1);
  EXPECT_EQ(offLog.calls, (std::vector<std::string>{"failed NO_CONNECTION"}));
}

TEST_F(ServicesTest, RewardedAdPaysOnlyWhenWatchedToTheEnd) {
  rt::SimDisplayAdNetwork net(Settings(1.0));
  for (bool watched : {true, false}) {
    AdLog log;
    net.LoadRewarded("unit", {}, log.Callback());
    net.Update(0.1);
    // Stops the test here if the load gave no ad, since the next line goes through the pointer.
    ASSERT_TRUE(log.ad && log.ad->CanShow());
    log.ad->Show();
    net.Update(0.1);
    ASSERT_TRUE(net.OpenAd().has_value());
    EXPECT_TRUE(net.OpenAd()->rewarded);
    // The flag decides the reward alone: both runs report the close, and only the watched one
    // reports earned, ahead of closed.
    net.CloseOpenAd(watched);
    net.Update(0.1);
    log.ad->Show();  // spent
    net.Update(0.1);
    const std::vector<std::string> expected =
        watched ? std::vector<std::string>{"loaded", "opened", "earned", "closed", "show-failed NOT_READY"}
                : std::vector<std::string>{"loaded", "opened", "closed", "show-failed NOT_READY"};
    // A spent ad reports NOT_READY when shown again, so each load pays at most once.
    EXPECT_EQ(log.calls, expected);
  }
}

TEST_F(ServicesTest, HandlersMayDestroyAndReplaceTheirOwnAd) {
  // The interstitial pattern: on open and on close, drop the held ad and ask for the next.
  rt::SimDisplayAdNetwork net(Settings(1.0));
  std::shared_ptr<rt::FullScreenAd> held;
  int loads = 0;
  int closes = 0;
  // A std::function can be called by name from the handlers it installs, which a plain auto lambda
  // cannot do in its own initialiser. The handlers hold it by reference, so it has to outlive the
  // updates that call them.
  std::function<void()> request = [&] {
    if (held) held->Destroy();
    // When this runs from a handler, it lets go of the very ad whose handler is executing, so the
    // network must cope with the test no longer holding that ad.
    held.reset();
    ++loads;
    net.LoadInterstitial("unit", {}, [&](std::shared_ptr<rt::FullScreenAd> ad, const rt::AdError&) {
      held = ad;
      ad->OnFullScreenOpened = [&] { request(); };
      ad->OnFullScreenClosed = [&] {
        ++closes;
        request();
      };
    });
  };
  request();
  net.Update(0.1);
  ASSERT_TRUE(held);
  held->Show();
  // Opening the first ad calls request(), which destroys that ad while it is on screen and asks
  // for a second one.
  Run(net, 2, 0.2);
  net.CloseOpenAd();
  Run(net, 2, 0.2);
  EXPECT_EQ(closes, 1);  // the destroyed ad still reported its close
  // One load from the direct call, one from the open handler and one from the close handler.
  EXPECT_EQ(loads, 3);
  ASSERT_TRUE(held);
  EXPECT_TRUE(held->CanShow());
}

TEST_F(ServicesTest, BannersLoadShowAndDestroyOnce) {
  rt::SimDisplayAdNetwork net(Settings(1.0));
  auto top = net.CreateBanner("b", rt::AdSize::FullWidth(), rt::AdPosition::Top);
  auto rect = net.CreateBanner("m", rt::AdSize::MediumRectangle(), rt::AdPosition::BottomLeft);
  int loaded = 0;
  // Only the top banner gets a handler, so the count is 1 although both banners load. The other
  // one shows that a banner without a handler loads just as well.
  top->OnLoaded = [&] { ++loaded; };
  top->Load();
  rect->Load();
  net.Update(0.1);
  EXPECT_EQ(loaded, 1);
  // No show call was made: a banner becomes visible by loading.
  EXPECT_TRUE(top->IsVisible());
  EXPECT_EQ(rect->Format(), rt::AdFormat::MediumRectangle);
  EXPECT_EQ(net.Banners().size(), 2u);
  top->Destroy();
  // The second Destroy does nothing, and the trace below has a single destroy line.
  top->Destroy();
  EXPECT_FALSE(top->IsVisible());
  // A destroyed banner leaves the network's list even though the test still holds a pointer to it.
  ASSERT_EQ(net.Banners().size(), 1u);
  EXPECT_EQ(net.Banners()[0]->AdUnitId(), "m");
  EXPECT_EQ(ads_, (std::vector<std::string>{"load banner", "load mediumRectangle", "loaded banner",
                                            "loaded mediumRectangle", "destroy banner"}));
}

TEST_F(ServicesTest, ReplacedNetworkLeavesHeldAdsInert) {
  AdLog log;
  rt::Services::UseSimulated(Settings(1.0));
  rt::Services::Display().LoadAppOpen("unit", rt::AdOrientation::Landscape, log.Callback());
  rt::Services::Update(0.1);
  // The ad is now held by the test alone once its network is replaced, which is the state the rest
  // of the test works on.
  ASSERT_TRUE(log.ad);
  rt::Services::SetDisplay(nullptr);  // a fresh simulated one
  EXPECT_NE(rt::Services::SimDisplay(), nullptr);
  EXPECT_FALSE(log.ad->CanShow());
  // With its network gone, the ad neither opens nor reports a failure: the log keeps just the
  // entry for the load.
  log.ad->Show();
  log.ad->Destroy();
  rt::Services::Update(0.1);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"loaded"}));
}

TEST_F(ServicesTest, RemovedListenerHearsNothingMore) {
  rt::SimVideoAdNetwork net(Settings(1.0, 0.0));
  auto l = std::make_unique<RecordingListener>();
  net.Initialize("g", false, l.get());
  net.Update(0.1);
  net.Load("video");
  // Removed while the load is still pending, so its result arrives when the listener no longer
  // exists.
  net.RemoveListener(l.get());
  l.reset();
  Run(net, 3);  // no call into the freed listener
  // Removing the listener does not cancel the load, which still completes in the network.
  EXPECT_TRUE(net.IsLoaded("video"));
}

TEST_F(ServicesTest, AnalyticsTracesAndAppendsJsonLines) {
  double now = 0.0;
  // The clock reads now by reference, so each assignment below sets the time that the next event
  // is stamped with.
  rt::Log::SetTimeSource([&] { return now; });
  rt::Analytics::LogEvent("Level-Started : Mode-Career-level : 3");  // no directory: trace only

  LeafTempDir dir;
  rt::Analytics::SetDirectory(dir.Path().string());
  now = 12.3456;
  rt::Analytics::LogEvent("GameOver Mode-Career-level:3");
  now = 13.0;
  // The last byte is not valid UTF-8, which JSON text requires, yet the event must still come out
  // as a line that parses.
  rt::Analytics::LogEvent("Unlocked Lion : \"Kovu\" \xff");
  rt::Analytics::SetDirectory("");
  rt::Analytics::LogEvent("not written");

  // All four events reach the log, but only the two sent while a directory was set are in the
  // file.
  EXPECT_EQ(events_.size(), 4u);
  EXPECT_EQ(events_[0], "Level-Started : Mode-Career-level : 3");
  std::ifstream in(dir.File("analytics.jsonl"));
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 2u);
  // Times are rounded to milliseconds, so 12.3456 is stored as 12.346.
  EXPECT_EQ(lines[0], (nlohmann::json{{"time", 12.346}, {"event", "GameOver Mode-Career-level:3"}}));
  EXPECT_EQ(lines[1]["time"], 13.0);
  // Compares only the start of the text, which leaves open what is written in place of the invalid
  // byte.
  EXPECT_EQ(lines[1]["event"].get<std::string>().rfind("Unlocked Lion : \"Kovu\" ", 0), 0u);
}

TEST_F(ServicesTest, AnalyticsDependencyCheckCompletesOnTheNextUpdate) {
  std::vector<std::string> statuses;
  rt::Analytics::CheckDependencies([&](rt::AnalyticsStatus s) { statuses.push_back(rt::AnalyticsStatusName(s)); });
  // The callback must not run inside CheckDependencies itself, so a caller can finish its own
  // setup before the answer comes.
  EXPECT_TRUE(statuses.empty());
  rt::Services::Update(0.016);
  EXPECT_EQ(statuses, (std::vector<std::string>{"Available"}));
  rt::Analytics::SetStatus(rt::AnalyticsStatus::Unavailable);
  rt::Analytics::CheckDependencies([&](rt::AnalyticsStatus s) { statuses.push_back(rt::AnalyticsStatusName(s)); });
  rt::Services::Update(0.016);
  // A second Update adds nothing, which shows that each check answers once.
  rt::Services::Update(0.016);
  EXPECT_EQ(statuses, (std::vector<std::string>{"Available", "Unavailable"}));
}

}  // namespace
