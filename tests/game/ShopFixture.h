#pragma once
// The profile fixture with the shop registered, a clock that runs with the
// engine (and can jump ahead), and the shop built as the main menu holds it:
// the meta-game screens (for the chest panel), then the shop.
#include <string>
#include <vector>

#include "ProfileFixture.h"
#include "ads/RewardHooks.h"
#include "core/SceneObject.h"
#include "device/Clock.h"
#include "profile/MetaScreens.h"
#include "shop/RegisterShop.h"
#include "shop/ShopCardDisplay.h"
#include "shop/ShopDisplay.h"
#include "shop/ShopKeys.h"
#include "shop/ShopManager.h"
#include "shop/ShopScreen.h"
#include "ui/Button.h"

class ShopTest : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    game::RewardHooks::Clear();
    game::RegisterShop();
    clock_ = 0;
    rt::Clock::SetElapsedSource([this] { return clock_ + rt::Engine::Get().time().unscaledTime; });
  }
  void TearDown() override {
    game::RewardHooks::Clear();
    ProfileTest::TearDown();
  }

  // The menu's managers and screens, through their first frame.
  void StartShop() {
    StartManagers();
    game::BuildMetaScreens(Canvas());
    shop_ = game::BuildShopScreen(Canvas());
    Frames(1);
  }
  // The application closes and starts again on the same profile.
  void RestartShop() {
    clock_ += rt::Engine::Get().time().unscaledTime;
    Restart();
    game::BuildMetaScreens(Canvas());
    shop_ = game::BuildShopScreen(Canvas());
    Frames(1);
  }
  // The wall clock moves on without frames (the device slept).
  void Jump(double seconds) { clock_ += seconds; }
  rt::DateTime Now() const { return rt::Clock::Now(); }

  game::ShopManager* Shop() const { return game::ShopManager::Instance; }
  game::ShopDisplay* Screen() const { return Shop() ? Shop()->My_ShopDisplay.get() : nullptr; }
  game::ShopCardDisplay* Slot(int id) const { return Screen() ? Screen()->DisplayFor(id) : nullptr; }

  // Opens the shop with the menu's button, on a page.
  void OpenShop(int page = 0) {
    ASSERT_TRUE(PressIn(shop_.shopBtn, "ShopBtn"));
    static const char* const kTabs[] = {"ChestsTab", "CardsTab", "GemsTab"};
    ASSERT_TRUE(PressIn(shop_.screen, kTabs[page]));
  }

  // Clicks the named button under root if it can react, as a player would.
  bool PressIn(rt::SceneObject* root, const std::string& name) {
    std::vector<rt::Button*> buttons;
    root->GetComponentsInChildren(buttons);
    for (rt::Button* b : buttons)
      if (b->gameObject().name == name && b->IsInteractable()) {
        b->Click();
        Frames(1);
        return true;
      }
    return false;
  }
  bool PressOnSlot(int id, const std::string& name) {
    auto* d = Slot(id);
    return d && PressIn(&d->gameObject(), name);
  }
  // The state buttons a slot shows, e.g. "BuyBtn" or "Timer WatchBtn".
  std::string Shown(int id) const {
    auto* d = Slot(id);
    if (!d) return "<none>";
    std::string out;
    auto add = [&](const rt::Ref<rt::SceneObject>& o, const char* n) {
      if (o && o->activeInHierarchy()) out += out.empty() ? n : std::string(" ") + n;
    };
    add(d->Timer, "Timer");
    add(d->OpenBtn, "OpenBtn");
    add(d->ClaimBtn, "ClaimBtn");
    add(d->WatchBtn, "WatchBtn");
    add(d->Buy.Btn, "BuyBtn");
    add(d->Buy.ClaimedBtn, "ClaimedBtn");
    return out;
  }

  game::ShopScreens shop_;
  double clock_ = 0;
};
