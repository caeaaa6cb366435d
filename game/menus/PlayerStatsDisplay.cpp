/*
 * Shows one lion of the roster at a time and handles choosing, buying, unlocking and upgrading it.
 * UpdatePlayer picks the lion, copies its saved level, cards and video count into the members and
 * dresses the model; UpdateDisplay then fills the widgets from those copies and the lion's current
 * state. Actions check that state again before they change anything, so a call through a
 * registered operation is held to the same rules as a button. After a purchase or upgrade Level is
 * refreshed before UpdateDisplay runs. Finished videos arrive through a reward hook that reaches
 * the screen by Instance.
 */
#include "menus/PlayerStatsDisplay.h"

#include <algorithm>
#include <string>

#include "ads/RewardHooks.h"
#include "ads/RewardedAdManager.h"
#include "core/SceneObject.h"
#include "hud/NumberText.h"
#include "lion/CreatureLook.h"
#include "log/Log.h"
#include "menus/PlayerStats.h"
#include "prefs/Prefs.h"
#include "profile/CurrencyManager.h"
#include "profile/PlayerDataScript.h"
#include "rewards/AchievementManager.h"
#include "services/Analytics.h"
#include "shop/ShopManager.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace game {

namespace {

// Where the scenery's rabbits gather: beside the stand while the screen
// shows, back in the menu's view otherwise.
constexpr rt::Vec3 kRabbitsAtStand{-11.0f, -0.8f, 138.0f};
constexpr rt::Vec3 kRabbitsInMenu{25.3f, -0.8f, 65.3f};
// Multiplied by the current level: going from level 3 to 4 costs 1500, and a lion at level 0 costs
// nothing here.
constexpr int kUpgradePricePerLevel = 500;

// Scene references may be unset, so this helper and SetText skip an empty one instead of failing.
void Shown(const rt::Ref<rt::SceneObject>& obj, bool on) {
  if (obj) obj->SetActive(on);
}

void SetText(const rt::Ref<rt::Text>& t, std::string s) {
  if (t) t->text = std::move(s);
}

// "value" or, when the next level is within reach, "value + gain".
std::string StatText(float value, bool upgradable) {
  // The gain shown is a tenth of the present value: a stat of 50 is shown with a gain of 5.
  return upgradable ? FloatText(value) + " + " + FloatText(value * 0.1f) : FloatText(value);
}

// Without a currency manager the saved balance can still be read, but spending needs the manager,
// so a purchase with a price is then refused.
int Coins() {
  return CurrencyManager::instance ? CurrencyManager::instance->GetCoins() : rt::Prefs::GetInt("Coins", 0);
}

// The material name is set even when the roster has no such material; the colours then stay as
// they were.
void Dress(CreatureLook* look, const std::string& material, const PlayerDataScript* roster) {
  if (!look) return;
  look->material = material;
  if (const LionMaterial* m = roster ? roster->FindMaterial(material) : nullptr) {
    look->primary = m->primary;
    look->secondary = m->secondary;
    look->accent = m->accent;
  }
}

}  // namespace

PlayerStatsDisplay* PlayerStatsDisplay::Instance = nullptr;

void PlayerStatsDisplay::OnCreate() {
  Instance = this;
  if (Player) Lion_Script = Player->gameObject().GetComponent<PlayerStats>();
  // The hook captures no pointer to this screen and goes through Instance, so a video that ends
  // after the screen is gone does nothing.
  RewardHooks::SetLionUnlockStep([] {
    if (Instance) Instance->AdSuccessful();
  });
  RegisterOperation("nextPlayer", [this] { nextPlayer(); });
  RegisterOperation("PreviousPlayer", [this] { PreviousPlayer(); });
  RegisterOperation("Sel", [this] { Sel(); });
  RegisterOperation("BuyFromCoins", [this] { BuyFromCoins(); });
  RegisterOperation("UnlockByAds", [this] { UnlockByAds(); });
  RegisterOperation("LionUpgrade", [this] { LionUpgrade(); });
  RegisterOperation("BackBtn", [this] { BackBtn(); });
  RegisterOperation("AdSuccessful", [this] { AdSuccessful(); });
}

void PlayerStatsDisplay::OnDestroy() {
  // A newer screen may have taken over Instance and the hook; an older one must not clear them on
  // its way out.
  if (Instance != this) return;
  Instance = nullptr;
  RewardHooks::SetLionUnlockStep(nullptr);
}

void PlayerStatsDisplay::OnEnable() {
  // The first lion is the one played before any choice: it is owned from
  // the first look at the screen.
  if (RosterSize() > 0) {
    const PlayerData& first = Collection->Players.front();
    // Written only when the key is missing, or each opening of the screen would put an upgraded
    // first lion back to level 1.
    if (!rt::Prefs::HasKey(first.LevelKey())) rt::Prefs::SetInt(first.LevelKey(), 1);
  }
  Shown(Cam, false);
  if (RabbitReference) RabbitReference->SetPosition(kRabbitsAtStand);
  // A step of 0 keeps the lion last shown but reads its saved values again, which may have changed
  // while the screen was hidden.
  UpdatePlayer(0);
}

void PlayerStatsDisplay::OnDisable() {
  Shown(Cam, true);
  if (RabbitReference) RabbitReference->SetPosition(kRabbitsInMenu);
}

int PlayerStatsDisplay::RosterSize() const { return Collection ? Collection->getSkinTotal() : 0; }

void PlayerStatsDisplay::UpdatePlayer(int x) {
  const int n = RosterSize();
  if (n == 0) {
    // With no roster the pointer stays null, which the actions test before they use it.
    My_PlayerData = nullptr;
    return;
  }
  // The index stops at the ends and does not wrap: with 5 lions, a step of +1 from index 4 stays
  // at 4.
  CurrentLionIndex = std::clamp(CurrentLionIndex + x, 0, n - 1);
  // This points into the roster itself, not at a copy, so the collection must outlive the screen's
  // use of it.
  My_PlayerData = &Collection->Players[static_cast<size_t>(CurrentLionIndex)];
  Level = My_PlayerData->GetLevel();
  CardsQuantity = My_PlayerData->GetCardQuantity();
  AdsWatched = My_PlayerData->GetAdsWatched();

  if (Lion_Script) Lion_Script->reZet();
  if (Player && LionPos) Player->SetPositionAndRotation(LionPos->position(), LionPos->rotation());
  Dress(Body_SMR.get(), My_PlayerData->LionMat, Collection);
  Dress(Wings_SMR.get(), My_PlayerData->WingsMat, Collection);

  UpdateDisplay();
  if (PrevCharBtn) PrevCharBtn->interactable = CurrentLionIndex > 0;
  if (NextCharBtn) NextCharBtn->interactable = CurrentLionIndex < n - 1;
}

void PlayerStatsDisplay::UpdateDisplay() {
  if (!My_PlayerData) return;
  const PlayerData& d = *My_PlayerData;
  using S = PlayerData::State;
  const S s = d.getState();
  // A locked lion is shown as needing one card, for example "0 / 1". The figure also divides the
  // bar's fill below, except at the top level, where the bar is simply full.
  const int needed = s == S::isLocked ? 1 : d.GetCardsNeeded();

  SetText(NameTxt, d.Name);
  if (LionPic) LionPic->sprite = LionSprite(CurrentLionIndex);
  SetText(LvlText, s == S::isLocked ? std::string("Locked") : "Lvl " + std::to_string(Level));
  SetText(Cards, s == S::isMax ? std::string("Max") : std::to_string(CardsQuantity) + " / " + std::to_string(needed));
  // Spare cards do not overfill the bar: 3 of 4 gives 0.75, and 6 of 4 is held at 1.
  if (CardsBar)
    CardsBar->fillAmount =
        s == S::isMax ? 1.0f : std::min(1.0f, static_cast<float>(CardsQuantity) / static_cast<float>(needed));

  const bool up = s == S::isUpgradable;
  SetText(Attack, StatText(d.GetAtk(), up));
  SetText(Health, StatText(d.GetHealth(), up));
  SetText(Stamina, StatText(d.GetStamina(), up));
  SetText(AtkSpeed, FloatText(d.AttackSpeed));
  SetText(Mobility, FloatText(d.Mobility));

  // All offers are withdrawn first and then only those of this lion are put back; otherwise the
  // previous lion's buttons would linger while browsing.
  buybtn.InActivate();
  adbtn.SetUI(1, 1, false);
  Shown(UnlockFromGameplayPanel, false);
  // The coin lions' video button: a way to the coins the price asks for.
  Shown(BottomVediobutton, s == S::isLocked && d.unlockType == PlayerUnlockType::Coins);
  if (s == S::isLocked) {
    switch (d.unlockType) {
      case PlayerUnlockType::Coins:
        buybtn.SetUI(d.Price, CustomRewardType::COINS, true);
        break;
      case PlayerUnlockType::GamePlay:
        Shown(UnlockFromGameplayPanel, true);
        SetText(UnlockFromGameplay, d.HowToUnlock);
        break;
      case PlayerUnlockType::Ads:
        adbtn.SetUI(AdsWatched, d.AdsAmount, true);
        break;
      case PlayerUnlockType::CoinsAndAds:
        buybtn.SetUI(d.Price, CustomRewardType::COINS, true);
        adbtn.SetUI(AdsWatched, d.AdsAmount, true);
        break;
    }
  }
  Shown(SelectButton, s != S::isLocked);
  Shown(UpgBtn, up);
  SetText(UpgpriceText, std::to_string(Level * kUpgradePricePerLevel));
  // Has to come after the select button is set above, because the mark is worked out from whether
  // that button is active.
  UpdateInPlayMark();
}

void PlayerStatsDisplay::UpdateInPlayMark() {
  // The saved choice is not read here: an unlocked lion whose select button is hidden counts as
  // chosen, which is the state Sel leaves behind.
  const bool chosen = My_PlayerData && My_PlayerData->getState() != PlayerData::State::isLocked && SelectButton &&
                      !SelectButton->activeSelf();
  Shown(InPlayMark, chosen);
}

void PlayerStatsDisplay::Sel() {
  // A locked lion can never be saved from here as the one to play.
  if (!My_PlayerData || My_PlayerData->getState() == PlayerData::State::isLocked) return;
  rt::Prefs::SetInt("ActiveLionIndex", CurrentLionIndex);
  Shown(SelectButton, false);
  UpdateInPlayMark();
}

void PlayerStatsDisplay::ShowNotEnoughCoins() {
  // The shop's panel comes first, then this screen's own; with neither, the refusal is only
  // logged.
  rt::SceneObject* panel = ShopManager::Instance ? ShopManager::Instance->NotEnoughCoins.get() : nullptr;
  if (!panel) panel = NotEnoughCoins.get();
  if (panel)
    panel->SetActive(true);
  else
    rt::Log::Warn("not enough coins, and no panel to say so");
}

void PlayerStatsDisplay::BuyFromCoins() {
  if (!My_PlayerData) return;
  const PlayerData& d = *My_PlayerData;
  // Only a locked lion that has a price can be bought.
  const bool forSale = d.unlockType == PlayerUnlockType::Coins || d.unlockType == PlayerUnlockType::CoinsAndAds;
  if (d.getState() != PlayerData::State::isLocked || !forSale) return;
  // SubtractCoins is tested last, so coins are taken only once the balance and the manager have
  // passed. Each failure ends at the same panel with the lion unchanged.
  if (Coins() < d.Price || !CurrencyManager::instance || !CurrencyManager::instance->SubtractCoins(d.Price)) {
    ShowNotEnoughCoins();
    return;
  }
  // The price is already paid, so nothing between the payment and this unlock may return early.
  Level = d.LionUpgrade();
  UpdateDisplay();
}

// Only asks for the video. The step is counted in AdSuccessful, which OnCreate registered as the
// hook.
void PlayerStatsDisplay::UnlockByAds() { OfferRewardedVideo(2); }

bool PlayerStatsDisplay::CanUnlockByAds() const {
  return My_PlayerData && (My_PlayerData->unlockType == PlayerUnlockType::Ads ||
                           My_PlayerData->unlockType == PlayerUnlockType::CoinsAndAds);
}

void PlayerStatsDisplay::AdSuccessful() {
  // A video counts toward the lion shown, and only while it is locked and
  // unlocked by videos: anything else would be a free upgrade.
  if (!My_PlayerData || My_PlayerData->getState() != PlayerData::State::isLocked || !CanUnlockByAds()) {
    rt::Log::Warn("lion screen: a video step for a lion that takes none");
    return;
  }
  const PlayerData& d = *My_PlayerData;
  AdsWatched += 1;
  // The count is saved after each video, before the unlock is tried, so partial progress survives
  // leaving the screen.
  rt::Prefs::SetInt(d.AdsWatchedKey(), AdsWatched);
  // With 3 videos asked for, the third makes 3 >= 3 and tries the unlock. If the lion is still
  // locked afterwards, the next line redraws the counter, since UpdateDisplay has not run with the
  // new count.
  if (AdsWatched >= d.AdsAmount) LionUpgrade();
  if (d.getState() == PlayerData::State::isLocked) adbtn.SetUI(AdsWatched, d.AdsAmount, true);
}

void PlayerStatsDisplay::LionUpgrade() {
  if (!My_PlayerData) return;
  const PlayerData& d = *My_PlayerData;
  using S = PlayerData::State;
  const S s = d.getState();
  // There are two ways past this gate: a lion ready for its next level, or a locked one whose
  // videos are all watched. A maxed lion, or one short of cards, is turned away.
  const bool adUnlock = s == S::isLocked && CanUnlockByAds() && AdsWatched >= d.AdsAmount;
  if (s != S::isUpgradable && !adUnlock) return;

  const int price = Level * kUpgradePricePerLevel;
  if (Coins() < price) {
    ShowNotEnoughCoins();
    return;
  }
  // A price of 0, as for a lion unlocked at level 0, skips the payment and so needs no currency
  // manager.
  if (price > 0 && (!CurrencyManager::instance || !CurrencyManager::instance->SubtractCoins(price))) {
    ShowNotEnoughCoins();
    return;
  }
  AchievementManager* am = AchievementManager::Instance;
  // Level still holds the value from before the upgrade, so 0 means this is an unlock. The test
  // must stay above the assignment below.
  if (Level == 0) {
    if (am) am->AchProgress(8, 1);
    rt::Analytics::LogEvent("Unlocked Lion : " + d.Name);
  }
  Level = d.LionUpgrade();
  rt::Analytics::LogEvent("Upgraded Lion to Lvl : " + std::to_string(Level));
  if (am) am->AchProgressDirect(7, Level);
  // The state is asked for again because s was taken before the upgrade and cannot show that the
  // top level has just been reached.
  if (d.getState() == S::isMax && am) am->AchProgress(17, 1);
  UpdateDisplay();
}

// Only hides the screen; OnDisable brings back the main camera's object and moves the rabbits.
void PlayerStatsDisplay::BackBtn() { gameObject().SetActive(false); }

void PlayerStatsDisplay::Describe(rt::Json& out) const {
  out["CurrentLionIndex"] = CurrentLionIndex;
  out["Name"] = My_PlayerData ? My_PlayerData->Name : std::string();
  out["state"] = My_PlayerData ? PlayerStateName(My_PlayerData->getState()) : "";
  out["Level"] = Level;
  out["CardsQuantity"] = CardsQuantity;
  out["AdsWatched"] = AdsWatched;
  out["buyShown"] = buybtn.Btn && buybtn.Btn->activeSelf();
  out["price"] = buybtn.CoinsPrice ? buybtn.CoinsPrice->text : std::string();
  out["adShown"] = adbtn.Btn && adbtn.Btn->activeSelf();
  out["adAmount"] = adbtn.Amount ? adbtn.Amount->text : std::string();
}

}  // namespace game
