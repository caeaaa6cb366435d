/*
 * Builds the shop's widget tree and hands back its root objects. BuildShopScreen makes the manager
 * first, then the menu's shop button, the hidden screen with its balances, tabs and pages, and
 * last the two popups, linking them to each other as it goes. Press handlers either hold a
 * reference that they check or look the manager up at the moment of the press, so a press does
 * nothing while its target is not there. The pages start without offers; BuildShopCardFrame makes
 * a single offer frame, wired to its own ShopCardDisplay and with its state buttons hidden.
 */
#include "shop/ShopScreen.h"

#include <string>

#include "ads/AdScreen.h"
#include "ads/GemsOffer.h"
#include "core/SceneObject.h"
#include "loop/Engine.h"
#include "profile/CurrencyUi.h"
#include "profile/Widgets.h"
#include "shop/ShopBtn.h"
#include "shop/ShopCardDisplay.h"
#include "shop/ShopContent.h"
#include "shop/ShopDisplay.h"
#include "shop/ShopManager.h"
#include "ui/Button.h"
#include "ui/GridLayout.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/ScrollView.h"
#include "ui/TabBar.h"
#include "ui/Text.h"
#include "ui/Widgets.h"

namespace game {

namespace {

// Positions place the widget's anchored side (its pivot sits on its anchor).
// Offer frames: four side by side on a page.
constexpr rt::Vec2 kFrameSize{400, 640};
constexpr float kFrameGap = 40;
constexpr rt::Vec2 kPageSize{1800, 700};
// The state buttons share one place at the bottom of a frame; a slot shows
// one of them at a time.
constexpr rt::Vec2 kStateButtonPos{0, 40};
constexpr rt::Vec2 kStateButtonSize{300, 90};

// Turns a component pointer into a reference to its object, and a null pointer into an empty
// reference, so a failed lookup is not dereferenced here.
template <class T>
rt::Ref<rt::SceneObject> ObjectOf(T* c) {
  return c ? &c->gameObject() : nullptr;
}

// A price line on the buy button: icon and amount.
rt::SceneObject* PriceLine(rt::Transform* button, const char* name, const char* iconName, const char* sprite,
                           const char* textName, rt::Ref<rt::Text>& text) {
  // The line fills the whole button, so the coin and gem lines lie over each other and only one
  // should be switched on at a time. Both start hidden with an empty amount; the label is handed
  // back through the text parameter for the caller to fill in later.
  auto* line = ui::Fill(name, button);
  ui::Picture(iconName, &line->transform(), ui::kLeft, {20, 0}, {60, 60}, sprite);
  text = ui::Label(textName, &line->transform(), ui::kLeft, {90, 0}, {190, 70}, "", 36.0f);
  line->SetActive(false);
  return line;
}

// A modal popup: a shade over the screen and a box with a title, a line and
// a close button.
rt::SceneObject* NotEnoughPopup(rt::Transform* canvas, const char* name, const char* title, const char* line) {
  // The popup is built once and only shown or hidden afterwards. The OK button just deactivates
  // the root, so the same object can be shown again. The button's object name joins "Close" and
  // the popup's name, for example "CloseNotEnoughCoins", which keeps the two popups' buttons
  // apart.
  auto* root = ui::Fill(name, canvas);
  root->GetComponent<rt::RectTransform>()->fullScreen = true;
  auto* shade = root->AddComponent<rt::Image>();
  shade->sprite = "PanelShade";
  shade->color = {0, 0, 0, 0.7f};
  auto* box = ui::Picture("Box", &root->transform(), ui::kCenter, {0, 0}, {900, 440}, "PopupFrame");
  ui::Label("Title", &box->transform(), ui::kTop, {0, -30}, {800, 80}, title, 54.0f);
  ui::Label("Message", &box->transform(), ui::kCenter, {0, 20}, {800, 100}, line, 34.0f);
  rt::Ref<rt::SceneObject> ref = root;
  ui::Press(std::string("Close") + name, &box->transform(), ui::kBottom, {0, 40}, {300, 100}, "OK", [ref] {
    if (ref) ref->SetActive(false);
  });
  root->SetActive(false);
  return root;
}

// The press handler asks ShopManager::Instance for the display when pressed instead of capturing
// it, because this button is built before the shop screen exists. Until My_ShopDisplay is set, a
// press has no effect.
rt::SceneObject* BuildShopButton(rt::Transform* canvas) {
  rt::Button* button = ui::Press("ShopBtn", canvas, ui::kLeft, {120, 140}, {160, 160}, "", [] {
    if (ShopManager* sm = ShopManager::Instance)
      if (sm->My_ShopDisplay) sm->My_ShopDisplay->gameObject().SetActive(true);
  });
  auto* root = &button->gameObject();
  auto* sb = root->AddComponent<ShopBtn>();
  // One of the three shows: the plain roof, or a badge for a free take.
  sb->Roof = ObjectOf(ui::Picture("Roof", &root->transform(), ui::kCenter, {0, 18}, {100, 100}, "ShopRoof"));
  sb->Chest = ObjectOf(ui::Picture("Chest", &root->transform(), ui::kCenter, {0, 18}, {100, 100}, "ShopBadgeChest"));
  sb->Card = ObjectOf(ui::Picture("Card", &root->transform(), ui::kCenter, {0, 18}, {100, 100}, "ShopBadgeCard"));
  // With all three hidden the button shows only its caption, until one of them is switched on
  // through the ShopBtn fields.
  for (auto* badge : {&sb->Roof, &sb->Chest, &sb->Card}) (*badge)->SetActive(false);
  ui::Label("Caption", &root->transform(), ui::kBottom, {0, 8}, {140, 36}, "SHOP", 28.0f);
  return root;
}

// One page: a panel with a horizontal scroll whose content lays the frames
// out in a row.
rt::SceneObject* BuildPage(rt::Transform* screen, const char* name) {
  // The page's centre lies 80 below the screen's. At a height of 1080 its top edge is 540 + 80 -
  // 350 = 270 from the top, 20 below the tabs, which span 150 to 250. Changing the page height or
  // the tab position means checking this gap.
  auto* panel = ui::Widget(name, screen, ui::kCenter, {0, -80}, kPageSize);
  rt::ScrollView* scroll =
      rt::ui::MakeScrollView("Scroll", panel, rt::ui::Anchor::Center, {0, 0}, kPageSize, kPageSize.y);
  scroll->horizontal = true;
  scroll->vertical = false;
  auto* grid = scroll->content->gameObject().AddComponent<rt::GridLayout>();
  grid->cellSize = kFrameSize;
  grid->spacing = {kFrameGap, 0};
  // Centres four frames in the page: 1800 - 4 x 400 - 3 x 40 leaves 80, so 40 on the left, and
  // (700 - 640) / 2 gives 30 at the top.
  grid->padding.left = (kPageSize.x - 4 * kFrameSize.x - 3 * kFrameGap) / 2;
  grid->padding.top = (kPageSize.y - kFrameSize.y) / 2;
  // A single fixed row makes extra frames extend sideways, the direction in which the page
  // scrolls, instead of wrapping below.
  grid->constraint = rt::GridLayout::Constraint::FixedRowCount;
  grid->constraintCount = 1;
  panel->SetActive(false);
  return panel;
}

}  // namespace

// Whoever uses the frame must fill in the name and switch on the parts that fit the offer's state:
// the texts start empty, and the description, timer and state buttons start hidden.
rt::SceneObject* BuildShopCardFrame(rt::Transform* parent, const char* name, const char* sprite) {
  rt::BuildScope scope;
  auto* root = ui::Widget(name, parent, ui::kTopLeft, {kFrameSize.x / 2, -kFrameSize.y / 2}, kFrameSize);
  root->AddComponent<rt::Image>()->sprite = sprite;
  auto* d = root->AddComponent<ShopCardDisplay>();
  rt::Transform* t = &root->transform();
  d->Name = ui::Label("Name", t, ui::kTop, {0, -10}, {360, 60}, "", 40.0f);
  // Dark on the light frame: light text there read poorly.
  d->Name->color = {0.32f, 0.19f, 0.08f, 1};
  d->Name->bold = true;
  d->Desc = ui::Label("Desc", t, ui::kTop, {0, -75}, {360, 40}, "", 28.0f);
  d->Desc->gameObject().SetActive(false);
  // No field of the display keeps this holder, so code that puts a picture in it has to find it
  // among the frame's children.
  ui::Widget("CardHolder", t, ui::kCenter, {0, 30}, {300, 320});

  // The state buttons reach from 40 to 130 above the frame's bottom, so at 143 the timer clears
  // them by 13 and can show together with one of them.
  auto* timer = ui::Picture("Timer", t, ui::kBottom, {0, 143}, {300, 44}, "TimerBack");
  d->Timer = &timer->gameObject();
  d->WaitTimeDisplay = ui::Label("WaitTimeDisplay", &timer->transform(), ui::kCenter, {0, 0}, {300, 44}, "", 30.0f);
  d->Timer->SetActive(false);

  rt::Ref<ShopCardDisplay> ref = d;
  // Makes a press handler from a ShopCardDisplay method. The inner lambda copies both the
  // reference and the method pointer, since it outlives this function, and it calls the method
  // only if the reference still holds a display.
  auto bind = [ref](void (ShopCardDisplay::*op)()) {
    return [ref, op] {
      if (ref) (ref.get()->*op)();
    };
  };
  d->OpenBtn = ObjectOf(ui::Press("OpenBtn", t, ui::kBottom, kStateButtonPos, kStateButtonSize, "OPEN",
                                  bind(&ShopCardDisplay::Open)));
  d->ClaimBtn = ObjectOf(ui::Press("ClaimBtn", t, ui::kBottom, kStateButtonPos, kStateButtonSize, "CLAIM",
                                   bind(&ShopCardDisplay::Claim)));
  d->WatchBtn = ObjectOf(ui::Press("WatchBtn", t, ui::kBottom, kStateButtonPos, kStateButtonSize, "WATCH VIDEO",
                                   bind(&ShopCardDisplay::WatchAd)));
  // The caption stays empty because the price lines below take its place.
  rt::Button* buy = ui::Press("BuyBtn", t, ui::kBottom, kStateButtonPos, kStateButtonSize, "",
                              bind(&ShopCardDisplay::BuyNow));
  d->Buy.Btn = &buy->gameObject();
  d->Buy.Coins = PriceLine(&buy->transform(), "Coins", "CoinIcon", "Coin", "CoinsPrice", d->Buy.CoinsPrice);
  d->Buy.Gems = PriceLine(&buy->transform(), "Gems", "GemIcon", "Gem", "GemsPrice", d->Buy.GemsPrice);
  // A picture, not a button: it marks the finished state and has no press handler.
  auto* claimed = ui::Picture("ClaimedBtn", t, ui::kBottom, kStateButtonPos, kStateButtonSize, "ClaimedMark");
  ui::Label("Text", &claimed->transform(), ui::kCenter, {0, 0}, kStateButtonSize, "CLAIMED", 30.0f);
  d->Buy.ClaimedBtn = &claimed->gameObject();
  // These five share one spot, so leaving one on would cover or be covered by the one chosen
  // later.
  for (auto* b : {&d->OpenBtn, &d->ClaimBtn, &d->WatchBtn, &d->Buy.Btn, &d->Buy.ClaimedBtn}) (*b)->SetActive(false);
  return root;
}

ShopScreens BuildShopScreen(rt::Transform* canvas) {
  rt::BuildScope scope;
  const ShopContent& look = ShopContent::Get();
  ShopScreens s;

  s.manager = rt::SceneObject::Create("ShopManager");
  auto* sm = s.manager->AddComponent<ShopManager>();
  // The manager gets its own copy of the pages, so changes it makes to its offers do not reach the
  // shared content.
  sm->shopPages = look.shopPages;

  s.shopBtn = BuildShopButton(canvas);

  s.screen = ui::Fill("ShopDisplay", canvas);
  // Its title and tabs sit where the top banner would.
  AdScreen::KeepTopStripOff(s.screen);
  // Opaque: the menu must not show through.
  rt::ui::MakeBackdrop(s.screen, "ShopBackground", {0.36f, 0.22f, 0.1f, 1.0f});
  auto* display = s.screen->AddComponent<ShopDisplay>();
  auto* tabs = s.screen->AddComponent<rt::TabBar>();  // shoulder buttons step through the pages
  display->ChestCard = look.ChestCard;
  display->LionCard = look.LionCard;
  display->SelectedBtn = look.SelectedBtn;
  display->UnselectedBtn = look.UnselectedBtn;
  rt::Transform* screen = &s.screen->transform();
  ui::Label("Title", screen, ui::kTop, {0, -25}, {600, 90}, "SHOP", 64.0f);
  rt::Ref<ShopDisplay> ref = display;
  ui::Press("Back", screen, ui::kTopLeft, {30, -20}, {160, 100}, "BACK", [ref] {
    if (ref) ref->Back();
  });
  // The balances are optional: without them the display's Balances stays unset and the rest of the
  // screen is built as usual.
  if (rt::SceneObject* balances = BuildCurrencyUi(screen)) {
    display->Balances = balances->GetComponent<CurrencyUi>();
    // In the top-right corner, clear of the title.
    if (auto* r = balances->GetComponent<rt::RectTransform>()) {
      r->SetAnchor(ui::kTopRight);
      r->anchoredPosition = {-20, -25};
    }
  }

  // Ties a tab's object name and caption to the name of its page. The rows must keep the order of
  // ShopPanelType, because the row number is what SwitchPanel receives.
  struct Tab {
    const char* tab;
    const char* label;
    const char* page;
  };
  constexpr Tab kTabs[] = {{"ChestsTab", "CHESTS", "ChestsPage"},
                           {"CardsTab", "CARDS", "CardsPage"},
                           {"GemsTab", "GEMS", "GemsPage"}};
  // Each turn adds one entry to the tab bar and to the display's images, texts and panels, so the
  // same index means the same page in all four. The tabs sit at -400, 0 and 400; at 360 wide they
  // leave gaps of 40.
  for (int i = 0; i < kShopPageCount; ++i) {
    rt::Button* tab = ui::Press(kTabs[i].tab, screen, ui::kTop, {-400.0f + 400.0f * static_cast<float>(i), -150},
                                {360, 100}, kTabs[i].label, [ref, i] {
                                  if (ref) ref->SwitchPanel(i);
                                });
    tabs->tabs.push_back(tab);
    auto* img = tab->gameObject().GetComponent<rt::Image>();
    img->sprite = look.UnselectedBtn;
    display->ButtonsImage.push_back(img);
    // Relies on ui::Press naming its caption child "Text"; the result is used without a check, so
    // renaming that child would break this line.
    display->ButtonsText.push_back(tab->transform().Find("Text")->gameObject().GetComponent<rt::Text>());
    display->Panels.push_back(BuildPage(screen, kTabs[i].page));
  }
  BuildFreeGemsOffer(screen, 780, -150);
  s.screen->SetActive(false);
  // From here on the menu's shop button can open the screen.
  sm->My_ShopDisplay = display;

  // The popups hang on the canvas, not on the shop screen, so they can be shown while the shop is
  // hidden.
  s.notEnoughCoins = NotEnoughPopup(canvas, "NotEnoughCoins", "NOT ENOUGH COINS", "Win levels to earn more coins.");
  s.notEnoughGems = NotEnoughPopup(canvas, "NotEnoughGems", "NOT ENOUGH GEMS", "Watch videos or buy gems with coins.");
  sm->NotEnoughCoins = s.notEnoughCoins;
  sm->NotEnoughGems = s.notEnoughGems;
  return s;
}

}  // namespace game
