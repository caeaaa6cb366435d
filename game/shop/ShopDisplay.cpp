/*
 * Builds the shop screen from the manager's pages and switches between its tabs. OnCreate binds
 * the buttons and calls Initiate, which makes one display per offer, gives it its slot id and
 * opens the first page. The displays and the FreeCards list point at offers owned by the manager,
 * so the manager's pages must stay in place while the screen lives. Leaving through Back refreshes
 * the menu's shop button before the screen is hidden.
 */
#include "shop/ShopDisplay.h"

#include "core/SceneObject.h"
#include "core/World.h"
#include "log/Log.h"
#include "profile/CurrencyManager.h"
#include "profile/CurrencyUi.h"
#include "shop/ShopBtn.h"
#include "shop/ShopCardDisplay.h"
#include "shop/ShopManager.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/ScrollView.h"
#include "ui/TabBar.h"
#include "ui/Text.h"

namespace game {

namespace {

// The scroll content of a page, where its offers go.
rt::Transform* PageContent(rt::SceneObject* panel) {
  // Falls back from the scroll content to the panel itself when the panel has no scroll view or
  // the view has no content.
  if (!panel) return nullptr;
  if (auto* scroll = panel->GetComponentInChildren<rt::ScrollView>(true))
    if (scroll->content) return &scroll->content->transform();
  return &panel->transform();
}

constexpr rt::Color kSelectedLabel{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
constexpr rt::Color kUnselectedLabel{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

// The manager is looked up once here, so it must exist before the screen is created.
void ShopDisplay::OnCreate() {
  SM = ShopManager::Instance;
  for (int i = 0; i < kShopPageCount; ++i)
    RegisterOperation("SwitchPanel" + std::to_string(i), [this, i] { SwitchPanel(i); });
  RegisterOperation("Back", [this] { Back(); });
  Initiate();
}

void ShopDisplay::OnEnable() {
  // Balances may have changed while the screen was hidden.
  if (Balances && CurrencyManager::instance) {
    Balances->UpdateCoinsUi(CurrencyManager::instance->_coinsPref);
    Balances->UpdateGemsUi(CurrencyManager::instance->_gemsPref);
  }
}

void ShopDisplay::OnDestroy() {
  // SM is compared with the live instance before it is dereferenced, as the manager may have been
  // destroyed first.
  if (SM && ShopManager::Instance == SM && SM->My_ShopDisplay == this) SM->My_ShopDisplay = nullptr;
}

void ShopDisplay::Initiate() {
  if (!SM) {
    rt::Log::Error("the shop screen has no shop manager");
    return;
  }
  struct PageLook {
    ShopPanelType page;
    const std::string* frame;
    bool chest;
  };
  // Gem offers share the chest frame but are not chests, so they are collected with the claim
  // button.
  const PageLook looks[] = {{ShopPanelType::CHESTS, &ChestCard, true},
                            {ShopPanelType::CARDS, &LionCard, false},
                            {ShopPanelType::GEMS, &ChestCard, false}};
  for (const PageLook& look : looks) {
    const int p = static_cast<int>(look.page);
    // With no panel for the page, its offers are placed directly under the screen.
    rt::Transform* content = p < static_cast<int>(Panels.size()) ? PageContent(Panels[static_cast<size_t>(p)].get())
                                                                  : nullptr;
    const ShopPage& page = SM->GetPage(look.page);
    for (size_t i = 0; i < page.Cards.size() && i < static_cast<size_t>(kShopSlotsPerPage); ++i) {
      rt::SceneObject* obj = rt::Instantiate(*look.frame, content ? content : &transform());
      ShopCardDisplay* display = obj ? obj->GetComponent<ShopCardDisplay>() : nullptr;
      if (!display) {
        rt::Log::Error("shop frame \"" + *look.frame + "\" has no offer display");
        if (obj) rt::Destroy(obj);
        continue;
      }
      // The id comes from the offer's position and not from the count of spawned displays, so a
      // failed frame does not shift the saved state of later slots. Page 1, position 2 is slot 6.
      const int id = ShopSlotId(p, static_cast<int>(i));
      obj->name = "ShopCard" + std::to_string(id);
      SpawnedCards.push_back(display);
      display->SetUI(page.Cards[i], id, look.chest);
    }
  }
  SwitchPanel(0);
}

// The old tab is switched off before the new one is switched on, so choosing the current tab
// again, as the first call from Initiate does, still leaves it shown.
void ShopDisplay::SwitchPanel(int x) {
  if (x < 0 || x >= kShopPageCount) {
    rt::Log::Warn("no shop page " + std::to_string(x));
    return;
  }
  // Gives null outside the list, so a screen with fewer panels, images or labels than pages still
  // switches.
  auto at = [](auto& list, int i) -> decltype(list[0].get()) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].get() : nullptr;
  };
  if (auto* panel = at(Panels, PanelIndex)) panel->SetActive(false);
  if (auto* img = at(ButtonsImage, PanelIndex)) img->sprite = UnselectedBtn;
  if (auto* label = at(ButtonsText, PanelIndex)) label->color = kUnselectedLabel;
  // Rebuilt per page; the pointers refer to the manager's offers.
  FreeCards.clear();
  PanelIndex = x;
  if (SM)
    for (const CardShop& cs : SM->GetPage(static_cast<ShopPanelType>(x)).Cards)
      if (cs.cardUnlockType == CardUnlockType::FreeAndAd) FreeCards.push_back(&cs);
  if (auto* panel = at(Panels, x)) panel->SetActive(true);
  if (auto* img = at(ButtonsImage, x)) img->sprite = SelectedBtn;
  if (auto* label = at(ButtonsText, x)) label->color = kSelectedLabel;
  if (auto* tabs = gameObject().GetComponent<rt::TabBar>()) tabs->selected = x;
}

void ShopDisplay::Back() {
  // A take on this screen may have used up the free chest or card, so the badge is worked out
  // anew.
  if (ShopManager* sm = ShopManager::Instance)
    if (sm->My_shopBtn) sm->My_shopBtn->UpdateUI();
  gameObject().SetActive(false);
}

ShopCardDisplay* ShopDisplay::DisplayFor(int id) const {
  for (const auto& d : SpawnedCards)
    if (d && d->id == id) return d.get();
  return nullptr;
}

void ShopDisplay::Describe(rt::Json& out) const {
  out["PanelIndex"] = PanelIndex;
  out["SpawnedCards"] = SpawnedCards.size();
  out["FreeCards"] = FreeCards.size();
}

}  // namespace game
