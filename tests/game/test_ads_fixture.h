#pragma once
// The meta-game's profile fixture with the ad subsystem registered and
// simulated ad networks; a shown ad closes only when the test says so.
// Frames tick the engine and then the networks, as the runner does.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ProfileFixture.h"
#include "ads/AdsManager.h"
#include "ads/AdsSettings.h"
#include "ads/AppState.h"
#include "ads/RegisterAds.h"
#include "ads/RewardHooks.h"
#include "device/Device.h"
#include "loop/Time.h"
#include "menus/LevelAds.h"
#include "services/Analytics.h"
#include "services/Services.h"
#include "services/SimDisplayAdNetwork.h"
#include "services/SimVideoAdNetwork.h"

class AdsTest : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    rt::Device::SetReachable(true);
    rt::Time::SetTimeScale(1);
    rt::Analytics::Reset();
    game::LevelAds::Clear();
    game::RewardHooks::Clear();
    game::ads::ResetAppState();
    game::RegisterAds();
    UseNetworks();
    rt::Log::AddSink([this](const rt::LogLine& l) { lines_.push_back(l); });
  }
  void TearDown() override {
    ProfileTest::TearDown();
    rt::Services::Reset();
    rt::Device::SetReachable(true);
    game::LevelAds::Clear();
    game::RewardHooks::Clear();
    game::ads::ResetAppState();
  }
  // A fresh start inside one test (for tables of cases).
  void Fresh() {
    TearDown();
    lines_.clear();
    log_.clear();
    SetUp();
  }

  // Fresh simulated networks: filled at `fill` after half a second.
  static void UseNetworks(double fill = 1.0, bool networkAnswers = true) {
    rt::SimAdSettings s;
    s.fillRate = fill;
    s.loadDelay = 0.5;
    s.reachable = networkAnswers;
    s.seed = 7;
    rt::Services::UseSimulated(s);
  }
  static rt::SimDisplayAdNetwork& Display() { return *rt::Services::SimDisplay(); }
  static rt::SimVideoAdNetwork& Video() { return *rt::Services::SimVideo(); }

  void Run(float seconds) {
    const int n = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < n; ++i) {
      rt::Engine::Get().Tick(1.0f / 60.0f);
      rt::Services::Update(1.0 / 60.0);
    }
  }

  // The ad service alone, with the content's settings, through its first frame.
  game::AdsManager* StartService(const std::function<void(game::AdsManager&)>& tune = {}) {
    game::AdsManager* m = nullptr;
    {
      rt::BuildScope scope;
      m = rt::SceneObject::Create("AdsManager")->AddComponent<game::AdsManager>();
      m->Apply(game::AdsSettings::Load());
      if (tune) tune(*m);
    }
    Run(1.0f / 60.0f);
    return m;
  }

  // Texts of one kind of line, oldest first, from `from` on.
  std::vector<std::string> Lines(rt::LogKind kind, size_t from = 0) const {
    std::vector<std::string> out;
    for (size_t i = from; i < lines_.size(); ++i)
      if (lines_[i].kind == kind) out.push_back(lines_[i].text);
    return out;
  }
  std::vector<std::string> Infos(size_t from = 0) const { return Lines(rt::LogKind::Info, from); }
  std::vector<std::string> Errors(size_t from = 0) const { return Lines(rt::LogKind::Error, from); }
  std::vector<std::string> Traffic(size_t from = 0) const { return Lines(rt::LogKind::Ad, from); }
  size_t Mark() const { return lines_.size(); }
  int Count(rt::LogKind kind, const std::string& text) const {
    const auto l = Lines(kind);
    return static_cast<int>(std::count(l.begin(), l.end(), text));
  }

  std::vector<rt::LogLine> lines_;
};
