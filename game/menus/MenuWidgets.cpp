/*
 * Builds the menu's widgets on top of the general UI makers, adding the menu's colours, click
 * sound and click-through rules. Arrow is made from Button and Icon, and MakeModal from a panel,
 * Card and Caption, so a change to a basic helper shows in the larger ones. The pointers returned
 * are to widgets made under the given parent.
 */
#include "menus/MenuWidgets.h"

#include <utility>

#include "core/SceneObject.h"
#include "menus/AudioManager.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Widgets.h"

namespace game::menu {

namespace ui = rt::ui;

rt::Button* Button(std::string name, rt::SceneObject* parent, rt::Vec2 anchor, rt::Vec2 pos, rt::Vec2 size,
                   std::string sprite, std::string label, std::function<void()> op, float fontSize) {
  rt::Button* b = ui::MakeButton(std::move(name), parent, anchor, pos, size, std::move(sprite));
  // An empty label makes no text object at all; Arrow relies on this to put a picture there
  // instead.
  if (!label.empty()) {
    rt::Text* t = ui::MakeText("Label", &b->gameObject(), ui::Anchor::Center, {}, size, std::move(label), fontSize,
                               rt::TextAlignment::MiddleCenter, kCream);
    t->bold = true;
  }
  // The listener owns op, so the caller's function need not outlive this call. The click sounds
  // before op runs, and an empty op still gives a button that clicks.
  b->onClick.AddListener([op = std::move(op)] {
    if (AudioManager::instance) PlaySound("ButtonClick");
    if (op) op();
  });
  return b;
}

rt::Button* Arrow(std::string name, rt::SceneObject* parent, rt::Vec2 pos, bool left, std::function<void()> op) {
  rt::Button* b = Button(std::move(name), parent, ui::Anchor::Center, pos, {140, 140}, "ButtonBg", "", std::move(op));
  rt::Image* icon = Icon("Arrow", &b->gameObject(), ui::Anchor::Center, {}, {80, 80}, "Next");
  // One right-pointing picture serves both directions. Only the icon is turned by half a circle,
  // not the button behind it.
  if (left) icon->gameObject().transform().SetLocalEulerAngles({0, 0, 180});
  return b;
}

rt::Text* Caption(std::string name, rt::SceneObject* parent, rt::Vec2 anchor, rt::Vec2 pos, rt::Vec2 size,
                  std::string text, float fontSize, rt::Color color, rt::TextAlignment alignment) {
  return ui::MakeText(std::move(name), parent, anchor, pos, size, std::move(text), fontSize, alignment, color);
}

rt::Image* Icon(std::string name, rt::SceneObject* parent, rt::Vec2 anchor, rt::Vec2 pos, rt::Vec2 size,
                std::string sprite, rt::Color color) {
  rt::Image* img = ui::MakeImage(std::move(name), parent, anchor, pos, size, std::move(sprite), color);
  // Without this an icon lying on a button, as in Arrow, would catch the click itself.
  img->raycastTarget = false;
  img->preserveAspect = true;
  return img;
}

rt::Image* Card(std::string name, rt::SceneObject* parent, rt::Vec2 anchor, rt::Vec2 pos, rt::Vec2 size) {
  return ui::MakeImage(std::move(name), parent, anchor, pos, size, "PanelDark", kCard);
}

Modal MakeModal(std::string name, rt::SceneObject* parent, rt::Vec2 size, const std::string& title) {
  Modal m;
  // The name is copied, not moved, because the card and the title build their own names from it
  // below.
  m.root = ui::MakePanel(name, parent);
  ui::Rt(m.root)->fullScreen = true;                 // the dim reaches the screen's edges at 20:9 too
  m.root->AddComponent<rt::Image>()->color = kDim;  // takes the clicks meant for what lies below
  // Centred in the room under the top band (the level bar, the balances and
  // an ad strip, which stays above the app): the card never runs under the
  // strip nor crowds it, at any window shape.
  m.card = &Card(name + "Card", m.root, ui::Anchor::Center, {0, -kTopBand / 2}, size)->gameObject();
  if (!title.empty()) {
    // The title is 80 narrower than the card, which leaves 40 free on each side: a card 900 wide
    // gets a title 820 wide.
    rt::Text* t = Caption(name + "Title", m.card, ui::Anchor::TopCenter, {0, -70}, {size.x - 80, 80}, title, 52, kGold);
    t->bold = true;
  }
  // Callers show the box by activating root, which brings the card and title with it.
  m.root->SetActive(false);
  return m;
}

}  // namespace game::menu
