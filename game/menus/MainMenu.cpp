/*
 * Runs the menu as a set of panels that button handlers switch on and off, one hidden as the next
 * is shown. OnCreate publishes the instance and registers the handlers by name; OnBegin then reads
 * the saved progress and sets the level page, the locks and the free-mode button from it. Both
 * modes end in a coroutine that loads the same gameplay scene and passes the choice on through the
 * saved ModeToPlay value and, for a career level, the static levelNumber. Once a load sets
 * loading_, nothing here clears it, so further level or free-mode choices on this menu are
 * ignored.
 */
#include "menus/MainMenu.h"

#include <algorithm>

#include "ads/AdsManager.h"
#include "ads/RewardHooks.h"
#include "core/SceneObject.h"
#include "device/Device.h"
#include "log/Log.h"
#include "loop/Engine.h"
#include "loop/Time.h"
#include "menus/AudioManager.h"
#include "menus/SceneLoadManager.h"
#include "prefs/Prefs.h"
#include "profile/CurrencyManager.h"
#include "scene/SceneManager.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Text.h"
#include "wildlife/DynamicEnvManager.h"

namespace game {

namespace {

constexpr int kGameplayScene = 2;
constexpr int kFreeModeLevel = 5;  // career level that opens free mode

AdsManager* Ads() { return AdsManager::instance; }

}  // namespace

int MainMenu::levelNumber = 1;
MainMenu* MainMenu::instance = nullptr;

void MainMenu::Show(const rt::Ref<rt::SceneObject>& obj, bool on) {
  if (obj) obj->SetActive(on);
}

void MainMenu::OnCreate() {
  instance = this;
  if (AdsManager* ads = Ads()) ads->ShowBanner();
  // A finished free video pays through this menu while it is up.
  RewardHooks::SetMenuFreeVideoReward([] {
    // The hook looks up instance when it fires instead of capturing this, so it never holds a
    // pointer to a destroyed menu.
    if (instance) instance->StartRoutine(instance->FreeVRewardCo());
  });

  RegisterOperation("PlayButton", [this] { PlayButton(); });
  RegisterOperation("BackButton", [this] { BackButton(); });
  RegisterOperation("nextButton", [this] { nextButton(); });
  RegisterOperation("ModeSelBackButton", [this] { ModeSelBackButton(); });
  RegisterOperation("CareerModeSel", [this] { CareerModeSel(); });
  RegisterOperation("FreeModeSelection", [this] { FreeModeSelection(); });
  RegisterOperation("UnlockFreeM", [this] { UnlockFreeM(); });
  RegisterOperation("ButtonClickSound", [this] { ButtonClickSound(); });
  RegisterOperation("RateUSLink", [this] { RateUSLink(); });
  RegisterOperation("MoreGamesLink", [this] { MoreGamesLink(); });
  RegisterOperation("ZarkoAdsBtn", [this] { ZarkoAdsBtn(); });
  RegisterOperation("FreeVedioReward", [this] { FreeVedioReward(); });
}

void MainMenu::OnDestroy() {
  // If a newer menu has already taken over instance, the old one must leave it and the reward hook
  // alone, or the newer menu would lose both.
  if (instance != this) return;
  instance = nullptr;
  RewardHooks::SetMenuFreeVideoReward(nullptr);
}

void MainMenu::OnBegin() {
  if (AudioManager::instance) {
    PlaySound("MainMenu");
    StopSound("GamePlay");
  }
  // A profile that holds 0 or less would lock even the tutorial.
  levelReached = std::max(1, rt::Prefs::GetInt("lvlunlock", 1));
  // The target page is passed as a step, which works because CrntPage starts at 0. With six levels
  // a page, level 6 gives 5 / 6 = 0 and level 7 gives 6 / 6 = 1. The inner max keeps a page size
  // of 0 from dividing by zero.
  SwitchPage((levelReached - 1) / std::max(1, LevelsPerPage));
  UpdateArrows();
  rt::Prefs::SetInt("lvlunlock", levelReached);
  // Overlay i belongs to level i + 1, so with levelReached 3 overlays 0 to 2 are hidden and the
  // rest shown.
  for (size_t i = 0; i < LockedImg.size(); ++i) Show(LockedImg[i], static_cast<int>(i) >= levelReached);
  const int unlocked = rt::Prefs::GetInt("lvlunlock", 1);
  if (FreeModeButton) FreeModeButton->interactable = unlocked >= kFreeModeLevel;
  Show(UnlockFreeMod, unlocked < kFreeModeLevel);
  if (DynamicEnvManager::Instance) DynamicEnvManager::Instance->StartSpawning(nullptr);
}

void MainMenu::UpdateArrows() {
  const int pages = static_cast<int>(Pages.size());
  // With no pages at all both arrows are hidden, since CrntPage is 0 and 0 + 1 < 0 is false.
  Show(PrevPage, CrntPage != 0);
  Show(NextPage, CrntPage + 1 < pages);
}

void MainMenu::SwitchPage(int Forward) {
  const int pages = static_cast<int>(Pages.size());
  if (pages > 0) {
    // A page past the last (more levels unlocked than there are buttons)
    // shows the last one.
    Show(Pages[static_cast<size_t>(std::clamp(CrntPage, 0, pages - 1))], false);
    // A step past either end is clamped, so the page hidden just above is shown again: stepping -1
    // from page 0 stays on page 0.
    CrntPage = std::clamp(CrntPage + Forward, 0, pages - 1);
    Show(Pages[static_cast<size_t>(CrntPage)], true);
  }
  UpdateArrows();
  ButtonClickSound();
}

void MainMenu::ButtonClickSound() {
  if (AudioManager::instance) PlaySound("ButtonClick");
}

void MainMenu::PlayButton() {
  Show(MainMenuPanel, false);
  Show(PlayerSelectionPanel, true);
}

void MainMenu::BackButton() {
  if (AdsManager* ads = Ads()) ads->ShowVideoAd();
  Show(PlayerSelectionPanel, false);
  Show(MainMenuPanel, true);
}

void MainMenu::nextButton() {
  if (AdsManager* ads = Ads()) ads->ShowInter();
  Show(PlayerSelectionPanel, false);
  Show(ModeSelectionPanel, true);
}

void MainMenu::ModeSelBackButton() {
  Show(PlayerSelectionPanel, true);
  Show(ModeSelectionPanel, false);
}

void MainMenu::CareerModeSel() {
  Show(LevelSelectionPanel, true);
  Show(ModeSelectionPanel, false);
}

void MainMenu::Select(int _levelNumber) {
  if (loading_) return;  // one load at a time; the overlay stays up
  if (levelReached < _levelNumber) {
    Show(isLocked, true);
    return;
  }
  if (AdsManager* ads = Ads()) ads->CloseBanner();
  StartRoutine(CareerLoad(_levelNumber));
}

void MainMenu::FreeModeSelection() {
  if (loading_) return;
  // Locked, the mode only answers with its hint (the button cannot be
  // pressed then, but the operation can be called by name).
  if (rt::Prefs::GetInt("lvlunlock", 1) < kFreeModeLevel) {
    UnlockFreeM();
    return;
  }
  if (AdsManager* ads = Ads()) {
    ads->CloseBanner();
    ads->ShowInter();
  }
  StartRoutine(FreeLoad());
}

rt::Routine MainMenu::CareerLoad(int n) {
  loading_ = true;
  rt::Prefs::SetInt("ModeToPlay", 0);
  // Mode and level are stored before the load is requested, so both are in place whenever the new
  // scene reads them.
  levelNumber = n;
  auto op = rt::Engine::Get().scenes().LoadAsync(kGameplayScene);
  rt::Time::SetTimeScale(1);
  Show(LoadingScreen, true);
  while (!op->isDone) {
    ShowLoadProgress(op->progress, LoadingBarFillingImage.get(), LoadingScreenPercentText.get());
    co_await rt::NextFrame();
  }
}

rt::Routine MainMenu::FreeLoad() {
  loading_ = true;
  rt::Prefs::SetInt("ModeToPlay", 1);
  auto op = rt::Engine::Get().scenes().LoadAsync(kGameplayScene);
  rt::Time::SetTimeScale(1);
  Show(LoadingScreen, true);
  while (!op->isDone) {
    // Unlike CareerLoad, this hands over no bar image, just the percent text.
    ShowLoadProgress(op->progress, nullptr, LoadingScreenPercentText.get());
    co_await rt::NextFrame();
  }
}

// Two overlapping runs would cut the hint short: with taps at 0 s and 3 s, the first run would
// hide it at 5 s instead of 8 s. UnlockFreeM therefore stops the previous run before starting
// this.
rt::Routine MainMenu::UnlockFreeMCo() {
  Show(UnlockFreeMImage, true);
  co_await rt::Wait(5.0f);
  Show(UnlockFreeMImage, false);
}

void MainMenu::UnlockFreeM() {
  StopRoutine(hintRoutine_);  // a second tap starts the five seconds again
  hintRoutine_ = StartRoutine(UnlockFreeMCo());
}

void MainMenu::RateUSLink() { rt::Device::OpenURL(RateUsUrl); }
void MainMenu::MoreGamesLink() { rt::Device::OpenURL(MoreGamesUrl); }
void MainMenu::ZarkoAdsBtn() { rt::Device::OpenURL(PromotedGameUrl); }

void MainMenu::FreeVedioReward() { StartRoutine(FreeVRewardCo()); }

// The currency manager is looked up after the wait, not before it, so the one alive at that moment
// gets the coins. With none, the reward is dropped and a warning is logged.
rt::Routine MainMenu::FreeVRewardCo() {
  co_await rt::Wait(1.0f);
  if (CurrencyManager::instance)
    CurrencyManager::instance->AddCoins(1000);
  else
    rt::Log::Warn("free video reward: no currency manager");
}

void MainMenu::Describe(rt::Json& out) const {
  out["levelNumber"] = levelNumber;
  out["levelReached"] = levelReached;
  out["CrntPage"] = CrntPage;
  out["pages"] = Pages.size();
  out["loading"] = loading_;
  out["freeModeOpen"] = FreeModeButton && FreeModeButton->interactable;
}

}  // namespace game
