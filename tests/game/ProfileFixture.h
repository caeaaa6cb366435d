#pragma once
// A clean engine at 60 frames per second, an in-memory profile, a fixed
// clock and seed, and the game's own content with the meta-game registered.
// Tests that need other content copy the game's files to a temporary root
// and overwrite one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/Content.h"
#include "core/World.h"
#include "device/Clock.h"
#include "log/Log.h"
#include "loop/Engine.h"
#include "loop/Input.h"
#include "prefs/Prefs.h"
#include "profile/ContentCache.h"
#include "profile/CurrencyManager.h"
#include "profile/CurrencyUi.h"
#include "profile/MetaManagers.h"
#include "profile/RegisterProfile.h"
#include "profile/Widgets.h"
#include "profile/XpManager.h"
#include "random/Random.h"
#include "rewards/NewsChain.h"
#include "runtime/LeafTempDir.h"
#include "scene/SceneManager.h"

class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::Engine::Reset();
    rt::Log::Reset();
    rt::Input::ResetAxes();
    rt::Prefs::Use(nullptr);
    rt::Prefs::ResetMemory();
    rt::Clock::SetFixed({2026, 3, 5, 10, 0, 0});
    rt::Random::Seed(1);
    rt::Content::Reset();
    game::ReloadProfileContent();
    game::RegisterProfile();
    game::CurrencyUi::PrevGems = 0;
    game::CurrencyManager::coinsChangedEvent.Clear();
    game::CurrencyManager::gemsChangedEvent.Clear();
    game::NewsChain::SetResultPanel(nullptr);
    game::XpManager::SetCareerLevelSource(nullptr);
    logSink_ = rt::Log::AddSink([this](const rt::LogLine& l) { log_.push_back(l.text); });
  }
  void TearDown() override {
    rt::Engine::Reset();
    rt::Content::Reset();
    game::ReloadProfileContent();
    rt::Clock::SetReal();
  }

  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) rt::Engine::Get().Tick(dt);
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

  // The managers as a scene builds them, run through their first frame.
  void StartManagers() {
    game::BuildMetaManagers();
    Frames(1);
  }
  // A fresh start of the game on the same profile: the objects go, the
  // content is read again, the profile stays.
  void Restart() {
    rt::Engine::Reset();
    canvas_ = nullptr;
    game::ReloadProfileContent();
    StartManagers();
  }

  // A screen canvas for widgets.
  rt::Transform* Canvas() {
    if (!canvas_) canvas_ = game::ui::CanvasRoot("Canvas");
    return &canvas_->transform();
  }

  // Content from a temporary root: the game's files with `file` replaced.
  void UseContent(const std::string& file, const std::string& text) {
    namespace fs = std::filesystem;
    const fs::path from = rt::Content::Root();
    for (const auto& e : fs::directory_iterator(from))
      if (e.is_regular_file()) fs::copy_file(e.path(), dir_.Path() / e.path().filename(), fs::copy_options::overwrite_existing);
    std::ofstream(dir_.Path() / file) << text;
    rt::Content::SetRoot(dir_.Path().string());
    game::ReloadProfileContent();
  }

  bool Logged(const std::string& text) const {
    for (const auto& l : log_)
      if (l == text) return true;
    return false;
  }

  std::vector<std::string> log_;

 private:
  LeafTempDir dir_;
  rt::SceneObject* canvas_ = nullptr;
  int logSink_ = 0;
};
