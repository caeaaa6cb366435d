#pragma once
// The lion screen of the main menu: browse the roster one lion at a time on
// the preview stand, see its level, cards and stats, unlock a locked lion
// with coins or rewarded videos (or read how play unlocks it), upgrade an
// unlocked one with coins once its cards are collected, and choose the lion
// to play ("ActiveLionIndex").
#include "core/Component.h"
#include "core/Object.h"
#include "shop/ShopButtons.h"

namespace rt {
class Button;
class Image;
class SceneObject;
class Text;
class Transform;
}  // namespace rt

namespace game {

class CreatureLook;
class PlayerData;
class PlayerDataScript;
class PlayerStats;

class PlayerStatsDisplay : public rt::Behaviour {
 public:
  const PlayerDataScript* Collection = nullptr;
  rt::Ref<rt::Text> NameTxt, LvlText, Cards, Attack, Health, Stamina, AtkSpeed, Mobility;
  rt::Ref<rt::Image> Icon;      // not changed by the screen
  rt::Ref<rt::Image> CardsBar;  // card progress by its fill
  rt::Ref<rt::Image> LionPic;
  BuyBtn buybtn;
  AdBtn adbtn;
  rt::Ref<rt::Text> UpgpriceText;
  rt::Ref<rt::Text> UnlockFromGameplay;
  rt::Ref<rt::SceneObject> UpgBtn, SelectButton, UnlockFromGameplayPanel;
  rt::Ref<PlayerStats> Lion_Script;  // found at creation on Player
  rt::Ref<rt::Transform> Player, LionPos;
  rt::Ref<CreatureLook> Body_SMR, Wings_SMR;
  rt::Ref<rt::Transform> RabbitReference;
  rt::Ref<rt::SceneObject> buyWarning, TopVedioButton;  // not changed by the screen
  rt::Ref<rt::SceneObject> BottomVediobutton;           // only for lions sold for coins
  rt::Ref<rt::Button> NextCharBtn, PrevCharBtn;
  int CurrentLionIndex = 0;
  static PlayerStatsDisplay* Instance;
  rt::Ref<rt::SceneObject> Cam;  // the main camera's object, hidden while the screen shows
  const PlayerData* My_PlayerData = nullptr;
  int Level = 0, CardsQuantity = 0, AdsWatched = 0;
  // The not-enough-coins panel when the scene has no shop (the shop's own
  // panel is used when there is one).
  rt::Ref<rt::SceneObject> NotEnoughCoins;
  // Shown in the select button's place once the shown lion is chosen.
  rt::Ref<rt::SceneObject> InPlayMark;

  // Bound to the screen's buttons.
  void nextPlayer() { UpdatePlayer(1); }
  void PreviousPlayer() { UpdatePlayer(-1); }
  void Sel();
  void BuyFromCoins();
  void UnlockByAds();
  // Unlocks the shown lion at the end of its videos, or upgrades it once its
  // cards are collected; refuses anything else.
  void LionUpgrade();
  void BackBtn();
  // A video asked for by UnlockByAds was watched to the end.
  void AdSuccessful();

  // x = 0, +1 or -1: the lion shown moves by x within the roster.
  void UpdatePlayer(int x);
  void UpdateDisplay();

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Describe(rt::Json& out) const override;

 private:
  int RosterSize() const;
  bool CanUnlockByAds() const;
  void ShowNotEnoughCoins();
  void UpdateInPlayMark();
};

}  // namespace game
