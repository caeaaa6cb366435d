#pragma once
// The shop as the main menu holds it: the shop's manager, the menu's shop
// button, the shop screen (hidden until the button opens it) and the two
// "not enough" popups, laid out at the 1920x1080 reference. Build it on the
// menu's canvas after the meta-game screens: chests bought here open on their
// chest panel, which is then raised over the shop.
namespace rt {
class SceneObject;
class Transform;
}  // namespace rt

namespace game {

struct ShopScreens {
  rt::SceneObject* manager = nullptr;         // "ShopManager"
  rt::SceneObject* shopBtn = nullptr;         // "ShopBtn", left edge above the achievements button
  rt::SceneObject* screen = nullptr;          // "ShopDisplay"
  rt::SceneObject* notEnoughCoins = nullptr;  // "NotEnoughCoins"
  rt::SceneObject* notEnoughGems = nullptr;   // "NotEnoughGems"
};

ShopScreens BuildShopScreen(rt::Transform* canvas);

// An offer frame with its buttons (the "ChestCard" and "LionCard" templates).
rt::SceneObject* BuildShopCardFrame(rt::Transform* parent, const char* name, const char* sprite);

}  // namespace game
