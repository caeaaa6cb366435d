#pragma once
// The shop screen: the three offer pages as tabs, each slot a
// ShopCardDisplay made from the page's frame template.
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Object.h"

namespace rt {
class Image;
class SceneObject;
class Text;
}  // namespace rt

namespace game {

class CardShop;
class CurrencyUi;
class ShopCardDisplay;
class ShopManager;

class ShopDisplay : public rt::Behaviour {
 public:
  std::vector<rt::Ref<rt::SceneObject>> Panels;  // by ShopPanelType
  std::vector<rt::Ref<rt::Image>> ButtonsImage;   // tab images
  std::vector<rt::Ref<rt::Text>> ButtonsText;     // tab labels
  std::string ChestCard;                          // frame template of chests and gems
  std::string LionCard;                           // frame template of lion cards
  std::string SelectedBtn;                        // tab sprites
  std::string UnselectedBtn;
  int PanelIndex = 0;
  std::vector<rt::Ref<ShopCardDisplay>> SpawnedCards;
  std::vector<const CardShop*> FreeCards;  // the shown page's free-and-video offers
  ShopManager* SM = nullptr;
  int x = 0;  // declared; not read
  rt::Ref<CurrencyUi> Balances;  // the screen's own balance display (may be absent)

  void Initiate();
  // Bound to the tabs.
  void SwitchPanel(int x);
  // Bound to the back button.
  void Back();

  // The display of a slot id, or null.
  ShopCardDisplay* DisplayFor(int id) const;

  void OnCreate() override;
  void OnEnable() override;
  void OnDestroy() override;
  void Describe(rt::Json& out) const override;
};

}  // namespace game
