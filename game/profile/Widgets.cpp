/*
 * Builds the named objects from which the profile and reward screens are put together. Widget
 * places a rectangle of fixed size, and Label, Picture and Press add their component to such an
 * object; Bar is a Picture switched to horizontal filling. Fill and CanvasRoot stretch over their
 * surroundings instead.
 */
#include "profile/Widgets.h"

#include <utility>

#include "core/SceneObject.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace game::ui {

rt::SceneObject* Widget(const std::string& name, rt::Transform* parent, rt::Vec2 anchor, rt::Vec2 pos,
                        rt::Vec2 size) {
  auto* obj = rt::SceneObject::Create(name, parent);
  auto* r = obj->AddComponent<rt::RectTransform>();
  r->SetAnchor(anchor);
  r->anchoredPosition = pos;
  r->sizeDelta = size;
  return obj;
}

rt::SceneObject* Fill(const std::string& name, rt::Transform* parent) {
  auto* obj = rt::SceneObject::Create(name, parent);
  obj->AddComponent<rt::RectTransform>()->Stretch();
  return obj;
}

rt::Text* Label(const std::string& name, rt::Transform* parent, rt::Vec2 anchor, rt::Vec2 pos, rt::Vec2 size,
                const std::string& text, float fontSize) {
  // The component is returned and not its object, as callers mostly set text later; the object is
  // reached through gameObject().
  auto* t = Widget(name, parent, anchor, pos, size)->AddComponent<rt::Text>();
  t->text = text;
  t->fontSize = fontSize;
  return t;
}

rt::Image* Picture(const std::string& name, rt::Transform* parent, rt::Vec2 anchor, rt::Vec2 pos, rt::Vec2 size,
                   const std::string& sprite) {
  auto* img = Widget(name, parent, anchor, pos, size)->AddComponent<rt::Image>();
  img->sprite = sprite;
  return img;
}

rt::Button* Press(const std::string& name, rt::Transform* parent, rt::Vec2 anchor, rt::Vec2 pos, rt::Vec2 size,
                  const std::string& caption, std::function<void()> onClick) {
  auto* obj = Widget(name, parent, anchor, pos, size);
  obj->AddComponent<rt::Image>()->sprite = "ButtonBg";
  auto* b = obj->AddComponent<rt::Button>();
  // Calling an empty std::function throws, so a null handler is never added. The caller can still
  // add a listener to the returned button, as BuildAchievementsBtn does.
  if (onClick) b->onClick.AddListener(std::move(onClick));
  // With an empty caption there is no "Text" child at all, which suits buttons that are just a
  // picture.
  if (!caption.empty()) {
    auto* t = Fill("Text", &obj->transform())->AddComponent<rt::Text>();
    t->text = caption;
    t->fontSize = 30.0f;
  }
  return b;
}

rt::Image* Bar(const std::string& name, rt::Transform* parent, rt::Vec2 anchor, rt::Vec2 pos, rt::Vec2 size,
               const std::string& sprite) {
  auto* img = Picture(name, parent, anchor, pos, size, sprite);
  img->imageType = rt::Image::ImageType::Filled;
  img->fillMethod = rt::Image::FillMethod::Horizontal;
  // The bar starts empty; its owner sets the fill once there is progress to show.
  img->fillAmount = 0.0f;
  return img;
}

rt::SceneObject* CanvasRoot(const std::string& name, int sortOrder) {
  auto* obj = rt::SceneObject::Create(name);
  obj->AddComponent<rt::RectTransform>()->Stretch();
  obj->AddComponent<rt::Canvas>()->sortOrder = sortOrder;
  return obj;
}

}  // namespace game::ui
