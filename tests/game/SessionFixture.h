#pragma once
// A clean engine at 60 frames per second with an in-memory profile and the
// game's content, and the game's scenes over a flat world: the splash, the
// menu and the gameplay scene standing on 600 x 600 m of level "Ground".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/Audio.h"
#include "audio/AudioMixer.h"
#include "content/Content.h"
#include "core/Hooks.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "hud/GameUIManager.h"
#include "log/Log.h"
#include "loop/Engine.h"
#include "loop/Input.h"
#include "loop/Time.h"
#include "menus/MainMenu.h"
#include "menus/LevelAds.h"
#include "physics/TerrainCollider.h"
#include "prefs/Prefs.h"
#include "profile/ContentCache.h"
#include "profile/RegisterProfile.h"
#include "random/Random.h"
#include "scene/SceneManager.h"
#include "scenes/SessionScenes.h"
#include "scenes/WorldConfig.h"
#include "services/Analytics.h"
#include "session/GameManager.h"
#include "ui/Button.h"
#include "ui/Text.h"
#include "ui/UiQuery.h"
#include "wildlife/Creatures.h"
#include "wildlife/EnemyAI.h"

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::Engine::Reset();
    rt::Engine::Get().scenes().ClearRegistrations();
    rt::ClearTemplates();
    rt::Hooks::Clear();
    rt::Log::Reset();
    rt::Input::ResetAxes();
    rt::Prefs::Use(nullptr);
    rt::Prefs::ResetMemory();
    rt::Random::Seed(1);
    rt::Content::Reset();
    rt::Audio::Reset();
    rt::AudioMixer::Main().Reset();
    rt::Time::SetTimeScale(1);
    game::EnemyAI::Dead = false;
    game::GameManager::IsCompleted = false;
    game::MainMenu::levelNumber = 5;
    game::LevelAds::Clear();
    game::ReloadProfileContent();
    game::RegisterProfile();
    game::RegisterCreatures();
    game::RegisterSession();
    sink_ = rt::Log::AddSink([this](const rt::LogLine& l) { log_.push_back(l); });
  }
  void TearDown() override {
    rt::Engine::Reset();
    rt::Engine::Get().scenes().ClearRegistrations();
    rt::Hooks::Clear();
    rt::Content::Reset();
    rt::Time::SetTimeScale(1);
  }

  // Flat "Ground" centred on the origin, at height 0, with the world's
  // named places standing on it.
  static void FlatGround(float size = 600) {
    auto* g = rt::SceneObject::Create("Ground");
    g->tag = "Ground";
    g->transform().SetPosition({-size / 2, 0, -size / 2});
    auto* t = g->AddComponent<rt::TerrainCollider>();
    t->SetHeights(2, size, size, std::vector<float>(4, 0.0f));
    t->isStatic = true;
    for (const auto& p : game::LoadWorldConfig().places)
      rt::SceneObject::Create(p.name)->transform().SetPosition({p.x, 0, p.z});
  }

  // The three scenes; the gameplay scene over flat ground (or none).
  void RegisterScenes(bool ground = true) {
    auto& scenes = rt::Engine::Get().scenes();
    scenes.Register(0, "Splash", [](rt::Scene&) { game::BuildSplashScene(); });
    scenes.Register(1, "MainMenu", [](rt::Scene&) { game::BuildMainMenuScene(); });
    scenes.Register(2, "GamePlay", [ground](rt::Scene&) {
      if (ground) FlatGround();
      game::BuildGameplayScene();
    });
  }

  void StartCareer(int level, bool ground = true) {
    rt::Prefs::SetInt("ModeToPlay", 0);
    game::MainMenu::levelNumber = level;
    RegisterScenes(ground);
    rt::Engine::Get().scenes().LoadImmediate(2);
  }
  void StartFree() {
    rt::Prefs::SetInt("ModeToPlay", 1);
    RegisterScenes();
    rt::Engine::Get().scenes().LoadImmediate(2);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt::Engine::Get().Tick(1.0f / 60.0f);
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
  float Now() const { return rt::Time::unscaledTime(); }

  // Clicks the first button of that name a player could press now.
  bool Press(const std::string& name) {
    rt::Button* b = rt::ui::FindButton(name);
    return b && b->Click();
  }
  // Frames until pred holds, at most maxSeconds; false when it never did.
  template <class Pred>
  bool RunUntil(Pred pred, float maxSeconds) {
    for (int i = 0; i < static_cast<int>(maxSeconds * 60); ++i) {
      if (pred()) return true;
      Frames(1);
    }
    return pred();
  }

  // The story panel's typing and button, as a reader goes through it:
  // waits for the panel to open, then presses until the panel closes.
  bool ReadStory(float maxSeconds = 60) {
    auto* ui = game::GameUIManager::Instance;
    if (!ui) return false;
    using P = game::GameUIManager::_panelType;
    if (!RunUntil([&] { return ui->PanelShown(P::StoryTellPanel); }, 5)) return false;
    return RunUntil(
        [&] {
          if (!ui->PanelShown(P::StoryTellPanel)) return true;
          Press("_Next_Skip");
          return false;
        },
        maxSeconds);
  }

  std::vector<std::string> Events() const {
    std::vector<std::string> out;
    for (const auto& l : log_)
      if (l.kind == rt::LogKind::Event) out.push_back(l.text);
    return out;
  }
  int Count(rt::LogKind kind, const std::string& text) const {
    int n = 0;
    for (const auto& l : log_) n += (l.kind == kind && l.text == text) ? 1 : 0;
    return n;
  }
  bool Logged(const std::string& text) const {
    for (const auto& l : log_)
      if (l.text == text) return true;
    return false;
  }
  bool LoggedContaining(rt::LogKind kind, const std::string& part) const {
    for (const auto& l : log_)
      if (l.kind == kind && l.text.find(part) != std::string::npos) return true;
    return false;
  }

  std::vector<rt::LogLine> log_;

 private:
  int sink_ = 0;
};
