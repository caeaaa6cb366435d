// The lion screen: the preview stand on the left with the browse arrows, the
// lion's card on the right with its level, cards, stats and the one or two
// buttons that fit its state, and the back and next buttons of the chain.
#include <string>

#include "ads/RewardedAdManager.h"
#include "core/SceneObject.h"
#include "lion/CreatureLook.h"
#include "profile/PlayerData.h"
#include "menus/MainMenu.h"
#include "menus/MainMenuBuilder.h"
#include "menus/MenuBackdrop.h"
#include "menus/MenuContent.h"
#include "menus/MenuWidgets.h"
#include "menus/PlayerStatsDisplay.h"
#include "profile/PlayerDataScript.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Widgets.h"

namespace game {

namespace {

namespace ui = rt::ui;
using menu::Caption;
using menu::Icon;

constexpr rt::Vec2 kC = ui::Anchor::Center;
// The two button places at the foot of the card.
constexpr rt::Vec2 kLeftSlot{-200, -320};
// The slot centres are 400 apart and the buttons 360 wide, so they span -380 to -20 and 20 to 380,
// with 40 between them.
constexpr rt::Vec2 kRightSlot{200, -320};
constexpr rt::Vec2 kSlotSize{360, 110};

// Calls an operation of the screen when the button is clicked.
rt::Button* ScreenButton(const char* name, rt::SceneObject* parent, rt::Vec2 pos, rt::Vec2 size,
                         std::string sprite, std::string label, PlayerStatsDisplay* screen,
                         void (PlayerStatsDisplay::*op)(), float fontSize = 38) {
  // The handler keeps a Ref and tests it at each click, so a button that outlasts its screen does
  // nothing. The operation is a member pointer, so it must take no arguments and return void.
  rt::Ref<PlayerStatsDisplay> ref = screen;
  return menu::Button(name, parent, kC, pos, size, std::move(sprite), std::move(label), [ref, op] {
    if (ref) (ref.get()->*op)();
  }, fontSize);
}

// Builds the icon, the label and an empty value, and returns only the value, the part that changes
// with the lion. The field name is the base of the object names: "Attack" gives "AttackIcon",
// "AttackLabel" and "Attack".
rt::Text* StatRow(rt::SceneObject* card, const char* field, const char* label, const char* icon, float y) {
  Icon(std::string(field) + "Icon", card, kC, {-350, y}, {54, 54}, icon);
  Caption(std::string(field) + "Label", card, kC, {-170, y}, {240, 56}, label, 34, menu::kCream,
          rt::TextAlignment::MiddleLeft);
  return Caption(field, card, kC, {190, y}, {420, 56}, "", 36, menu::kGold, rt::TextAlignment::MiddleRight);
}

// Fills the screen's references to the portrait, name, level and card count. The texts start
// empty, so the screen must write them before the card makes sense.
void BuildCardHeader(PlayerStatsDisplay& s, rt::SceneObject* card) {
  s.LionPic = ui::MakeImage("LionPic", card, kC, {-290, 250}, {200, 260}, LionSprite(0));
  // The portrait is decoration and must not take the pointer.
  s.LionPic->raycastTarget = false;
  s.Icon = Icon("Icon", card, kC, {-290, 250}, {140, 140}, "LionFace");
  s.Icon->gameObject().SetActive(false);  // the portrait shows the lion's own face
  s.NameTxt = Caption("NameTxt", card, kC, {110, 320}, {560, 80}, "", 56, menu::kGold, rt::TextAlignment::MiddleLeft);
  s.NameTxt->bold = true;
  s.LvlText = Caption("LvlText", card, kC, {110, 245}, {560, 50}, "", 36, menu::kCream, rt::TextAlignment::MiddleLeft);
  // The back is 560 by 44 and the fill 552 by 36 on the same centre, which leaves a rim of 4 all
  // round. Change one size and the other has to follow.
  ui::MakeImage("CardsBarBack", card, kC, {110, 165}, {560, 44}, "BarBackground")->raycastTarget = false;
  s.CardsBar = ui::MakeFillImage("CardsBar", card, kC, {110, 165}, {552, 36}, "BarFill",
                                 rt::Image::FillMethod::Horizontal, {0.3f, 0.75f, 0.95f, 1});
  s.CardsBar->fillAmount = 0;
  s.Cards = Caption("Cards", card, kC, {110, 165}, {552, 40}, "", 28);
}

// Rows are 70 apart and 56 high, leaving 14 between them. The last one ends at -248, just above
// the buttons, whose top is at -265, so a sixth row would not fit.
void BuildStats(PlayerStatsDisplay& s, rt::SceneObject* card) {
  s.Attack = StatRow(card, "Attack", "Attack", "AttackStat", 60);
  s.Health = StatRow(card, "Health", "Health", "Heart", -10);
  s.Stamina = StatRow(card, "Stamina", "Stamina", "Bolt", -80);
  s.AtkSpeed = StatRow(card, "AtkSpeed", "Attack speed", "Claw", -150);
  s.Mobility = StatRow(card, "Mobility", "Mobility", "SpeedStat", -220);
}

// The unlocked lion's buttons: select, and upgrade with its price.
void BuildOwnedButtons(PlayerStatsDisplay& s, rt::SceneObject* card, const MenuContent& c) {
  // The mark and the Select button share the left slot and both leave here active, so the screen
  // has to show one and hide the other.
  rt::Text* inPlay = Caption("InPlayMark", card, kC, kLeftSlot, kSlotSize, c.Text("Selected"), 38, menu::kGold);
  inPlay->bold = true;
  s.InPlayMark = &inPlay->gameObject();
  s.SelectButton = &ScreenButton("SelectButton", card, kLeftSlot, kSlotSize, "ButtonWide", c.Text("Select"), &s,
                                 &PlayerStatsDisplay::Sel)->gameObject();
  // The button's own label is empty because its face is built from separate parts: the word above,
  // the coin and price below.
  rt::Button* up = ScreenButton("UpgBtn", card, kRightSlot, kSlotSize, "ButtonWide", "", &s,
                                &PlayerStatsDisplay::LionUpgrade);
  rt::SceneObject* o = &up->gameObject();
  Caption("UpgLabel", o, kC, {0, 22}, {340, 50}, c.Text("Upgrade"), 34)->bold = true;
  // The coin just left of the price, never under its first digit.
  Icon("UpgCoin", o, kC, {-56, -26}, {40, 40}, "Coin");
  s.UpgpriceText = Caption("UpgpriceText", o, kC, {44, -26}, {150, 44}, "0", 32, menu::kGold,
                           rt::TextAlignment::MiddleLeft);
  s.UpgBtn = o;
}

// The locked lion's ways in: a price, videos, or the hint of play.
void BuildLockedButtons(PlayerStatsDisplay& s, rt::SceneObject* card, const MenuContent& c) {
  // The buy button takes the same left slot as Select, so it starts hidden and is meant for locked
  // lions only.
  rt::Button* buy = ScreenButton("BuyFromCoins", card, kLeftSlot, kSlotSize, "ButtonWide", "", &s,
                                 &PlayerStatsDisplay::BuyFromCoins);
  rt::SceneObject* b = &buy->gameObject();
  Caption("BuyLabel", b, kC, {0, 22}, {340, 50}, c.Text("Unlock"), 34)->bold = true;
  s.buybtn.Btn = b;
  // Coin and gem icons lie on the same spot, as do the two price texts, so only one currency can
  // show at a time.
  s.buybtn.Coins = &Icon("Coins", b, kC, {-60, -26}, {40, 40}, "Coin")->gameObject();
  s.buybtn.Gems = &Icon("Gems", b, kC, {-60, -26}, {40, 40}, "Gem")->gameObject();
  s.buybtn.CoinsPrice = Caption("CoinsPrice", b, kC, {50, -26}, {160, 44}, "", 32, menu::kGold,
                                rt::TextAlignment::MiddleLeft);
  s.buybtn.GemsPrice = Caption("GemsPrice", b, kC, {50, -26}, {160, 44}, "", 32, menu::kGold,
                               rt::TextAlignment::MiddleLeft);
  // Coins are the starting currency. The gem price needs no hiding here, since its text is still
  // empty.
  s.buybtn.Gems->SetActive(false);
  b->SetActive(false);

  rt::Button* ad = ScreenButton("UnlockByAds", card, kRightSlot, kSlotSize, "ButtonWide", "", &s,
                                &PlayerStatsDisplay::UnlockByAds);
  rt::SceneObject* a = &ad->gameObject();
  Icon("UnlockByAdsIcon", a, kC, {-120, 10}, {56, 56}, "Video");
  Caption("UnlockByAdsLabel", a, kC, {40, 26}, {240, 40}, c.Text("WatchToUnlock"), 32)->bold = true;
  // Label, count and bar are stacked at 26, -12 and -40, which keeps all three inside a button 110
  // high. The count is a starting text for the screen to replace.
  s.adbtn.Amount = Caption("Amount", a, kC, {40, -12}, {240, 32}, "0 / 1", 28, menu::kGold);
  ui::MakeImage("AdFillBack", a, kC, {0, -40}, {300, 14}, "BarBackground")->raycastTarget = false;
  s.adbtn.fill = ui::MakeFillImage("fill", a, kC, {0, -40}, {296, 10}, "BarFill", rt::Image::FillMethod::Horizontal,
                                   menu::kGold);
  s.adbtn.Btn = a;
  // Hiding the button hides its icon, label, count and bar too, as they are its children.
  a->SetActive(false);

  // A video for coins, offered beside a price the player may not have yet.
  rt::Button* video = menu::Button("BottomVediobutton", card, kC, kRightSlot, kSlotSize, "ButtonWide",
                                   c.Text("FreeCoins"), [] { OfferRewardedVideo(0); }, 34);
  Icon("BottomVedioIcon", &video->gameObject(), kC, {-130, 0}, {50, 50}, "Video");
  // This button shares the right slot with the upgrade and unlock-by-video buttons, so at most one
  // of the three may be active.
  s.BottomVediobutton = &video->gameObject();
  s.BottomVediobutton->SetActive(false);

  // The hint is 760 wide and centred, so it covers both button slots from -380 to 380. It is an
  // alternative to the buttons, not an addition.
  rt::Image* hint = menu::Card("UnlockFromGameplayPanel", card, kC, {0, -320}, {760, 120});
  s.UnlockFromGameplay = Caption("UnlockFromGameplay", &hint->gameObject(), kC, {30, 0}, {640, 110}, "", 30);
  Icon("UnlockFromGameplayLock", &hint->gameObject(), kC, {-330, 0}, {60, 60}, "Lock");
  s.UnlockFromGameplayPanel = &hint->gameObject();
  s.UnlockFromGameplayPanel->SetActive(false);
}

}  // namespace

// Puts the screen component on the panel, links it to the shared player data and the backdrop's
// preview objects, then builds the controls. The component has to exist first, because the
// builders store their widgets in its fields and the click handlers refer to it.
PlayerStatsDisplay* BuildLionScreen(rt::SceneObject* panel, const MenuContent& c, const MenuBackdrop& backdrop,
                                    MainMenu* menuPtr) {
  auto* s = panel->AddComponent<PlayerStatsDisplay>();
  s->Collection = &PlayerDataScript::Get();
  // The preview objects belong to the backdrop; the screen is only given references to them.
  s->Player = backdrop.Player;
  s->LionPos = backdrop.LionPos;
  s->Body_SMR = backdrop.Body;
  s->Wings_SMR = backdrop.Wings;
  s->RabbitReference = backdrop.RabbitReference;
  s->Cam = backdrop.Cam;

  Caption("LionScreenTitle", panel, kC, {0, 460}, {580, 90}, c.Text("LionScreenTitle"), 56, menu::kGold)->bold = true;
  rt::Ref<PlayerStatsDisplay> ref = s;
  // The arrows stand at -830 and -130, so their middle is -480, the mirror of the card's centre at
  // 480.
  s->PrevCharBtn = menu::Arrow("PrevCharBtn", panel, {-830, 0}, true, [ref] {
    if (ref) ref->PreviousPlayer();
  });
  s->NextCharBtn = menu::Arrow("NextCharBtn", panel, {-130, 0}, false, [ref] {
    if (ref) ref->nextPlayer();
  });

  // The builders place everything relative to the card's centre. As the card sits 40 below the
  // panel's centre, a button at -320 is at -360 on the panel.
  rt::SceneObject* card = &menu::Card("LionStatsCard", panel, kC, {480, -40}, {840, 780})->gameObject();
  BuildCardHeader(*s, card);
  BuildStats(*s, card);
  BuildOwnedButtons(*s, card, c);
  BuildLockedButtons(*s, card, c);

  // Back and Next belong to the menu's chain of screens, so they call MainMenu and not this
  // screen. With a null menu they are still built but do nothing.
  rt::Ref<MainMenu> m = menuPtr;
  menu::Button("BackButton", panel, kC, {-820, -450}, {240, 100}, "ButtonWide", c.Text("Back"), [m] {
    if (m) m->BackButton();
  });
  menu::Button("nextButton", panel, kC, {-300, -450}, {320, 110}, "ButtonWide", c.Text("Next"), [m] {
    if (m) m->nextButton();
  }, 44);
  return s;
}

}  // namespace game
