/*
 * Runs one offer slot, from showing the offer to paying for it, unlocking it and collecting it.
 * SetUI stores the offer and builds its picture, and SetUI2 then derives the visible button from
 * the profile entries of the slot id. A press goes through Collectable and Collect, which record
 * the take before the reward is given or the chest opened, and SetUI2 runs again afterwards.
 * Cooldowns are polled once a second by UpdateTimer, while a watched video arrives through
 * RewardSuccessful.
 */
#include "shop/ShopCardDisplay.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "ads/RewardedAdManager.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "device/Clock.h"
#include "log/Log.h"
#include "prefs/Prefs.h"
#include "profile/CurrencyManager.h"
#include "rewards/Chest.h"
#include "rewards/RewardsManager.h"
#include "shop/Card.h"
#include "shop/CardShop.h"
#include "shop/ShopKeys.h"
#include "shop/ShopManager.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace game {

namespace {

// Empty references are skipped, so a frame may lack some of the buttons.
void Show(const rt::Ref<rt::SceneObject>& obj, bool on) {
  if (obj) obj->SetActive(on);
}

// Where the offer's card or chest goes: the display's "CardHolder" child, or
// the display itself.
rt::Transform* Holder(rt::SceneObject& display) {
  rt::Transform* t = display.transform().Find("CardHolder");
  return t ? t : &display.transform();
}

}  // namespace

void ShopCardDisplay::OnCreate() {
  RegisterOperation("BuyNow", [this] { BuyNow(); });
  RegisterOperation("Claim", [this] { Claim(); });
  RegisterOperation("Open", [this] { Open(); });
  RegisterOperation("WatchAd", [this] { WatchAd(); });
}

// Showing the slot again rebuilds its state from the profile and restarts a cooldown display if
// one is due.
void ShopCardDisplay::OnEnable() {
  timer_ = 0;  // routines ended with the deactivation
  StartRoutine(SetUI2());
}

// Keeps a pointer to the offer and no copy, so the manager's page has to outlive this display.
void ShopCardDisplay::SetUI(const CardShop& cs, int ID, bool isChestCard) {
  // Keys of other ids would never be cleared by the daily refresh.
  if (!IsShopSlotId(ID)) {
    rt::Log::Error("shop slot id " + std::to_string(ID) + " is outside 0 to " + std::to_string(kShopSlotCount - 1));
    return;
  }
  id = ID;
  // Stored before the picture is made: SetUI2 may already be waiting for it, and the buttons still
  // work if the prefab cannot be created.
  CS = &cs;
  isChestcard = isChestCard;
  rt::SceneObject* shown = rt::Instantiate(cs.CardPrefab, Holder(gameObject()));
  if (!shown) return;
  // Centred in the slot, whatever its place on another screen.
  if (auto* r = shown->GetComponent<rt::RectTransform>()) r->anchoredPosition = {0, 0};
  if (auto* chest = shown->GetComponent<Chest>()) {
    chest->CardReady();
  } else if (auto* card = shown->GetComponent<Card>()) {
    card->SetUI(cs.Item(), CardShowPurpose::Shop, cs.shopCardType == ShopCardType::Cards, cs.RewarType);
    // The card widget is drawn a little smaller to fit the slot.
    shown->transform().SetLocalScale({0.75f, 0.75f, 0.75f});
  }
}

void ShopCardDisplay::HideStateButtons() {
  Show(OpenBtn, false);
  Show(ClaimBtn, false);
  Show(WatchBtn, false);
  Show(Buy.Btn, false);
  Show(Buy.ClaimedBtn, false);
}

// Chests are collected through Open and other offers through Claim, so the button shown must match
// the check at the top of those two methods.
void ShopCardDisplay::ShowCollect() { Show(isChestcard ? OpenBtn : ClaimBtn, true); }

// Stops a running timer first, so that two loops do not write the same wait text.
void ShopCardDisplay::StartTimer() {
  if (timer_) StopRoutine(timer_);
  timer_ = StartRoutine(UpdateTimer());
}

// Started by OnEnable, which can run before SetUI has supplied the offer, hence the wait on CS.
// Hiding the state buttons first lets the switch show just what the state needs.
rt::Routine ShopCardDisplay::SetUI2() {
  while (!CS) co_await rt::NextFrame{};
  bought = rt::Prefs::HasKey(ShopCardBoughtKey(id));
  claimed = rt::Prefs::HasKey(ShopCardClaimedKey(id));
  if (Name) Name->text = DifficultyTypeName(CS->Item().difficultyType);
  HideStateButtons();
  switch (CS->cardUnlockType) {
    case CardUnlockType::FreeAndAd:
      if (Desc) {
        Desc->gameObject().SetActive(true);
        Desc->text.clear();
      }
      // A ready free take ends the routine here, with the timer stopped and the wait text cleared.
      // Otherwise the countdown and the video button show together, as a video can replace the
      // wait.
      if (isAvailable()) {
        if (timer_) StopRoutine(timer_);
        timer_ = 0;
        Show(Timer, false);
        ShowCollect();
        if (WaitTimeDisplay) WaitTimeDisplay->text.clear();
        co_return;
      }
      if (gameObject().activeInHierarchy()) StartTimer();
      Show(WatchBtn, true);
      break;
    case CardUnlockType::Ad:
      if (videoUnlocked_)
        ShowCollect();
      else
        Show(WatchBtn, true);
      break;
    case CardUnlockType::Gems:
    case CardUnlockType::Coins:
      // Claimed is tested before bought, since a once-a-day offer stays closed until the daily
      // refresh deletes its claimed entry.
      if (claimed)
        Buy.Claimed();
      else if (bought)
        ShowCollect();
      else
        Buy.SetUI(CS->Item().Amount.Price,
                  CS->cardUnlockType == CardUnlockType::Gems ? CustomRewardType::GEMS : CustomRewardType::COINS, true);
      break;
  }
}

// Takes the payment and marks the slot as bought; the goods follow later through Claim or Open.
// The entries are read from the profile again, not from the cached flags.
void ShopCardDisplay::BuyNow() {
  if (!CS || (CS->cardUnlockType != CardUnlockType::Gems && CS->cardUnlockType != CardUnlockType::Coins)) return;
  // Paid already, or today's once-a-day take is used up.
  if (rt::Prefs::HasKey(ShopCardBoughtKey(id)) || rt::Prefs::HasKey(ShopCardClaimedKey(id))) return;
  CurrencyManager* cm = CurrencyManager::instance;
  if (!cm) {
    rt::Log::Warn("no currency manager: the shop cannot take payment");
    return;
  }
  const int price = CS->Item().Amount.Price;
  // This agrees with the currency SetUI2 displays because the content check refuses chests for
  // coins and other offers for gems.
  const bool inGems = isChestcard;  // chests cost gems, everything else coins
  const int balance = inGems ? rt::Prefs::GetInt(cm->_gemsPref, cm->_GemsDefaultValue)
                             : rt::Prefs::GetInt(cm->_coinsPref, cm->_CoinDefaultValue);
  // A balance equal to the price is enough: with 100 coins an offer at 100 passes and one at 101
  // opens the notice.
  if (balance < price) {
    if (ShopManager* sm = ShopManager::Instance) Show(inGems ? sm->NotEnoughGems : sm->NotEnoughCoins, true);
    return;
  }
  // The bought entry is written after the subtraction succeeds, so a refused payment unlocks
  // nothing.
  if (!(inGems ? cm->SubtractGems(price) : cm->SubtractCoins(price))) return;
  rt::Prefs::SetInt(ShopCardBoughtKey(id), 1);
  bought = true;
  Buy.InActivate();
  ShowCollect();
}

// Asked again at the moment of the press, because the button on screen may be older than the
// state.
bool ShopCardDisplay::Collectable() {
  if (!CS) return false;
  switch (CS->cardUnlockType) {
    case CardUnlockType::FreeAndAd: return isAvailable();
    case CardUnlockType::Ad: return videoUnlocked_;
    case CardUnlockType::Gems:
    case CardUnlockType::Coins: return rt::Prefs::HasKey(ShopCardBoughtKey(id));
  }
  return false;
}

// Uses up the right to the offer, whichever way it was earned. Callers must have passed
// Collectable, which also guarantees that CS is set.
void ShopCardDisplay::Collect() {
  // Starting the cooldown goes through the manager so that the menu button's stamp for this kind
  // of offer changes too.
  if (CS->cardUnlockType == CardUnlockType::FreeAndAd) {
    const std::string now = rt::FormatTimeStamp(rt::Clock::Now());
    if (ShopManager* sm = ShopManager::Instance)
      sm->StampFreeTake(id, now);
    else
      rt::Prefs::SetString(ShopCardTimeKey(id), now);
  }
  // With the bought entry gone, a paid offer returns to its price button, unless the once-a-day
  // flag below marks it claimed for the rest of the day.
  rt::Prefs::DeleteKey(ShopCardBoughtKey(id));
  bought = false;
  videoUnlocked_ = false;
  if (CS->UnlockOnceADay) {
    claimed = true;
    rt::Prefs::SetInt(ShopCardClaimedKey(id), 1);
  }
  StartRoutine(SetUI2());
}

void ShopCardDisplay::Claim() {
  if (isChestcard || !Collectable()) return;
  Show(ClaimBtn, false);
  // Recorded before the reward is handed out, so a second press is judged by the state after the
  // take. CS and the slot id remain valid for the reward below.
  Collect();
  if (RewardsManager* rm = RewardsManager::Instance)
    rm->GiveReward(CS->shopCardType, CS->RewarType, CS->Item().Amount.Amount);
  else
    rt::Log::Warn("no rewards manager: the shop offer " + std::to_string(id) + " gave nothing");
}

void ShopCardDisplay::Open() {
  if (!isChestcard || !Collectable()) return;
  Show(OpenBtn, false);
  Collect();
  if (ShopManager* sm = ShopManager::Instance) sm->ChestOpen(*CS);
}

void ShopCardDisplay::WatchAd() {
  if (!IsShopSlotId(id)) return;
  // The video position encodes the page: slot 0 gives 3, slot 4 gives 4 and slot 8 gives 5.
  OfferRewardedVideo(id / 4 + 3);
}

// The empty stamp reads as no cooldown, which frees a FreeAndAd offer, while the flag below does
// the same for an Ad offer. The flag lives in this object and is not saved.
void ShopCardDisplay::RewardSuccessful() {
  if (!IsShopSlotId(id)) return;
  if (ShopManager* sm = ShopManager::Instance)
    sm->StampFreeTake(id, "");
  else
    rt::Prefs::SetString(ShopCardTimeKey(id), "");
  videoUnlocked_ = true;
  if (timer_) StopRoutine(timer_);
  timer_ = 0;
  Show(Timer, false);
  Show(WatchBtn, false);
  ShowCollect();
}

// More than a query: while the cooldown runs it also rewrites the wait text, which is how
// UpdateTimer makes the countdown move.
bool ShopCardDisplay::isAvailable() {
  if (!CS) return false;
  const rt::DateTime now = rt::Clock::Now();
  const auto stamp = ReadShopStamp(ShopCardTimeKey(id), now, CS->getTimeFigure());
  if (!stamp) return true;
  const std::int64_t elapsed = rt::SecondsBetween(*stamp, now);
  const double hours = static_cast<double>(elapsed) / 3600.0;
  rt::Log::Warn("TimeSpan : " + ShopNumberText(hours));
  if (CS->isAvailable(hours)) {
    rt::Log::Warn("ChestAvailable");
    return true;
  }
  rt::Log::Warn("NoChestAvailable");
  // A take stamped ahead of the clock waits its cooldown from that stamp.
  const float remaining = CS->getTimeFigure() - static_cast<float>(elapsed);
  // Splits the remaining seconds: 3725 gives H = 1 with 125 left, then M = 2 and S = 5, shown as
  // "01 H 02 m 05 s ".
  const int H = static_cast<int>(remaining) / 3600;
  const float rest = remaining - static_cast<float>(H) * 3600.0f;
  const int M = static_cast<int>(rest / 60.0f);
  const int S = static_cast<int>(std::fmod(rest - static_cast<float>(M) * 60.0f, 60.0f));
  if (WaitTimeDisplay) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02d H %02d m %02d s ", H, M, S);
    WaitTimeDisplay->text = buf;
  }
  return false;
}

// Checks before waiting, so the countdown appears at once and not a second later.
rt::Routine ShopCardDisplay::UpdateTimer() {
  Show(Timer, true);
  for (;;) {
    if (isAvailable()) {
      Show(Timer, false);
      // The cooldown is over: the free take is offered at once.
      if (WaitTimeDisplay) WaitTimeDisplay->text.clear();
      Show(WatchBtn, false);
      ShowCollect();
      // Cleared before the routine ends, so StartTimer does not try to stop one that has finished.
      timer_ = 0;
      co_return;
    }
    rt::Log::Warn("1sChestCheck");
    co_await rt::Wait{1.0f};
  }
}

void ShopCardDisplay::Describe(rt::Json& out) const {
  auto shown = [](const rt::Ref<rt::SceneObject>& o) { return o && o->activeSelf(); };
  out["id"] = id;
  out["offer"] = CS != nullptr;
  out["isChestcard"] = isChestcard;
  out["bought"] = bought;
  out["claimed"] = claimed;
  out["Name"] = Name ? Name->text : std::string();
  out["WaitTimeDisplay"] = WaitTimeDisplay ? WaitTimeDisplay->text : std::string();
  out["OpenBtn"] = shown(OpenBtn);
  out["ClaimBtn"] = shown(ClaimBtn);
  out["WatchBtn"] = shown(WatchBtn);
  out["Timer"] = shown(Timer);
  out["BuyBtn"] = shown(Buy.Btn);
  out["ClaimedBtn"] = shown(Buy.ClaimedBtn);
}

}  // namespace game
