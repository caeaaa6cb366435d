#pragma once
// Widget helpers shared by the main menu's screens: buttons that click
// before they act, captions, and modal boxes that dim what lies under them.
#include <functional>
#include <string>

#include "math/Vec.h"
#include "ui/Text.h"

namespace rt {
class Button;
class Image;
class SceneObject;
}  // namespace rt

namespace game::menu {

// Warm colours of the menu.
inline constexpr rt::Color kCream{1.0f, 0.96f, 0.86f, 1};
inline constexpr rt::Color kGold{1.0f, 0.84f, 0.3f, 1};
inline constexpr rt::Color kCard{1, 1, 1, 1};  // the dark panel's own warm brown, solid
inline constexpr rt::Color kDim{0.04f, 0.03f, 0.02f, 0.72f};
inline constexpr rt::Color kTile{0.56f, 0.36f, 0.17f, 0.96f};     // big choice tiles
inline constexpr rt::Color kLockShade{0.06f, 0.04f, 0.03f, 0.7f};  // over what is locked; its name still reads

// A button that plays "ButtonClick" and then runs op.
rt::Button* Button(std::string name, rt::SceneObject* parent, rt::Vec2 anchor, rt::Vec2 pos, rt::Vec2 size,
                   std::string sprite, std::string label, std::function<void()> op, float fontSize = 40.0f);
// A round button with an arrow pointing right (or left when `left`).
rt::Button* Arrow(std::string name, rt::SceneObject* parent, rt::Vec2 pos, bool left, std::function<void()> op);
// A caption that lets clicks through to what lies under it.
rt::Text* Caption(std::string name, rt::SceneObject* parent, rt::Vec2 anchor, rt::Vec2 pos, rt::Vec2 size,
                  std::string text, float fontSize = 36.0f, rt::Color color = kCream,
                  rt::TextAlignment alignment = rt::TextAlignment::MiddleCenter);
// A picture that lets clicks through.
rt::Image* Icon(std::string name, rt::SceneObject* parent, rt::Vec2 anchor, rt::Vec2 pos, rt::Vec2 size,
                std::string sprite, rt::Color color = {1, 1, 1, 1});
// A dark card for grouping widgets.
rt::Image* Card(std::string name, rt::SceneObject* parent, rt::Vec2 anchor, rt::Vec2 pos, rt::Vec2 size);

// The strip along the top of the menus: level bar, balances, ad banner.
inline constexpr float kTopBand = 200.0f;

// A hidden modal: a full-screen dim that takes every click, and a card of
// `size` on it, centred under the top band.
struct Modal {
  rt::SceneObject* root = nullptr;
  rt::SceneObject* card = nullptr;
};
Modal MakeModal(std::string name, rt::SceneObject* parent, rt::Vec2 size, const std::string& title);

}  // namespace game::menu
