#pragma once
// The game's main menu scene on a fresh in-memory profile, run at 60 frames
// per second with the simulated ad networks, driven by button presses as a
// player would (a full-screen ad takes them until it is closed or ends).
#include <string>

#include "SessionFixture.h"
#include "ads/RegisterAds.h"
#include "ads/RewardHooks.h"
#include "device/Device.h"
#include "menus/MainMenu.h"
#include "menus/MenuContent.h"
#include "menus/PlayerStatsDisplay.h"
#include "menus/RegisterMenus.h"
#include "profile/CurrencyManager.h"
#include "services/Services.h"
#include "shop/RegisterShop.h"
#include "ui/Image.h"
#include "ui/Text.h"
#include "ui/UiQuery.h"

class MenuTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    rt::Services::Reset();
    rt::Device::SetHeadless(true);
    rt::Device::SetReachable(true);
    game::RewardHooks::Clear();
    game::RegisterAds();
    game::RegisterShop();
    game::RegisterMenus();
    // Not the first run unless a test says so: the name box stays closed.
    rt::Prefs::SetInt("firstTime", 2);
  }
  void TearDown() override {
    SessionTest::TearDown();
    rt::Services::Reset();
    game::RewardHooks::Clear();
  }

  // The menu scene built and through its first frames.
  void OpenMenu() {
    RegisterScenes();
    rt::Engine::Get().scenes().LoadImmediate(1);
    Step(2);
  }
  // Frames with the ad networks advancing alongside.
  void Step(int n) {
    for (int i = 0; i < n; ++i) {
      rt::Engine::Get().Tick(1.0f / 60.0f);
      rt::Services::Update(1.0 / 60.0);
    }
  }
  void StepSeconds(float s) { Step(static_cast<int>(s * 60.0f + 0.5f)); }
  // The full-screen ad on screen plays to its end (false if none ended
  // within a minute).
  bool WatchAd() {
    for (int i = 0; i < 60 * 60; ++i) {
      if (!rt::Services::Display().OpenAd() && !rt::Services::Video().OpenAd()) return i > 0;
      Step(1);
    }
    return false;
  }
  // The full-screen ad on screen waits out its countdown and is closed.
  bool CloseAd() {
    for (int i = 0; i < 60 * 60; ++i) {
      if (rt::Button* b = rt::ui::FindButton("AdClose")) return b->Click();
      Step(1);
    }
    return false;
  }

 public:
  // Any object of that name, shown or not.
  static rt::SceneObject* Find(const std::string& name) {
    rt::SceneObject* found = nullptr;
    rt::ForEachObject([&](rt::SceneObject& o) {
      if (!found && o.name == name) found = &o;
    });
    return found;
  }
  // Shown to the player: active in the hierarchy.
  static bool Shown(const std::string& name) {
    rt::SceneObject* o = Find(name);
    return o && o->activeInHierarchy();
  }
  static std::string TextOf(const std::string& name) {
    rt::SceneObject* o = Find(name);
    rt::Text* t = o ? o->GetComponent<rt::Text>() : nullptr;
    return t ? t->text : "<no text " + name + ">";
  }
  static rt::Button* ButtonOf(const std::string& name) {
    rt::SceneObject* o = Find(name);
    return o ? o->GetComponent<rt::Button>() : nullptr;
  }
  static bool Clickable(const std::string& name) {
    rt::Button* b = ButtonOf(name);
    return b && b->IsInteractable();
  }
  static game::MainMenu& Menu() { return *game::MainMenu::instance; }
  static int Coins() { return rt::Prefs::GetInt("Coins", -1); }
  static void SetCoins(int coins) { rt::Prefs::SetInt("Coins", coins); }

 protected:

  int AdLines(const std::string& text) const { return Count(rt::LogKind::Ad, text); }
  // Error lines of the run (there should be none).
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const auto& l : log_)
      if (l.kind == rt::LogKind::Error && l.text != "App open ad is not ready yet.") out.push_back(l.text);
    return out;
  }
};
