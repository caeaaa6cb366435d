/*
 * Builds interface objects from code. MakeWidget creates an object with a placed RectTransform,
 * the image and text builders add their component to it, and the larger builders combine those
 * into buttons, sliders, fields and lists. Most return the main component, through which the
 * caller reaches the object; the canvas, widget and panel builders return the object itself.
 */
#include "ui/Widgets.h"

#include "core/SceneObject.h"

namespace rt::ui {
namespace {

// Anchors that meet in one point put the pivot there too, so a widget anchored at {1, 1} is placed
// by its own top-right corner. Stretched anchors use the middle.
Vec2 MidPivot(Vec2 aMin, Vec2 aMax) { return aMin == aMax ? aMin : Vec2{0.5f, 0.5f}; }

}  // namespace

// Accepts null, so it can be applied directly to a lookup that may have failed.
RectTransform* Rt(SceneObject* obj) { return obj ? obj->GetComponent<RectTransform>() : nullptr; }

SceneObject* MakeCanvas(std::string name, int sortOrder, SceneObject* parent) {
  SceneObject* o = SceneObject::Create(std::move(name), parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->Stretch();
  o->AddComponent<Canvas>()->sortOrder = sortOrder;
  return o;
}

SceneObject* MakeScreenCanvas(std::string name, int sortOrder) {
  SceneObject* o = MakeCanvas(std::move(name), sortOrder);
  auto* c = o->GetComponent<Canvas>();
  c->expand = true;
  c->safeArea = true;
  return o;
}

Image* MakeBackdrop(SceneObject* parent, std::string sprite, Color color) {
  SceneObject* o = SceneObject::Create("Backdrop", parent);
  auto* r = o->AddComponent<RectTransform>();
  r->Stretch();
  // Makes Walk place it against the screen's frame instead of its parent's, so the backdrop also
  // covers the margins outside the safe area.
  r->fullScreen = true;
  auto* img = o->AddComponent<Image>();
  img->sprite = std::move(sprite);
  img->color = color;
  return img;
}

SceneObject* MakeWidget(std::string name, SceneObject* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pos,
                        Vec2 size) {
  SceneObject* o = SceneObject::Create(std::move(name), parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->anchorMin = anchorMin;
  rt->anchorMax = anchorMax;
  rt->pivot = MidPivot(anchorMin, anchorMax);
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return o;
}

SceneObject* MakeWidget(std::string name, SceneObject* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
  return MakeWidget(std::move(name), parent, anchor, anchor, pos, size);
}

SceneObject* MakePanel(std::string name, SceneObject* parent, float inset) {
  // With the anchors at the parent's corners, the size is relative to the parent: an inset of 10
  // gives -20 per axis, which leaves 10 free at each side.
  return MakeWidget(std::move(name), parent, {0, 0}, {1, 1}, {}, {-2 * inset, -2 * inset});
}

Image* MakeImage(std::string name, SceneObject* parent, Vec2 anchor, Vec2 pos, Vec2 size, std::string sprite,
                 Color color) {
  auto* img = MakeWidget(std::move(name), parent, anchor, pos, size)->AddComponent<Image>();
  img->sprite = std::move(sprite);
  img->color = color;
  return img;
}

Image* MakeFillImage(std::string name, SceneObject* parent, Vec2 anchor, Vec2 pos, Vec2 size, std::string sprite,
                     Image::FillMethod method, Color color) {
  Image* img = MakeImage(std::move(name), parent, anchor, pos, size, std::move(sprite), color);
  img->imageType = Image::ImageType::Filled;
  img->fillMethod = method;
  img->fillAmount = 1.0f;
  // The bar only displays a value, so clicks pass to whatever lies under it.
  img->raycastTarget = false;
  return img;
}

Text* MakeText(std::string name, SceneObject* parent, Vec2 anchor, Vec2 pos, Vec2 size, std::string text,
               float fontSize, TextAlignment alignment, Color color) {
  auto* t = MakeWidget(std::move(name), parent, anchor, pos, size)->AddComponent<Text>();
  t->text = std::move(text);
  t->fontSize = fontSize;
  t->alignment = alignment;
  t->color = color;
  return t;
}

Button* MakeButton(std::string name, SceneObject* parent, Vec2 anchor, Vec2 pos, Vec2 size, std::string sprite,
                   std::string label) {
  Image* img = MakeImage(std::move(name), parent, anchor, pos, size, std::move(sprite));
  SceneObject* o = &img->gameObject();
  // Sits on the same object as the image, so a click that lands on the image finds the button
  // there.
  auto* b = o->AddComponent<Button>();
  if (!label.empty()) {
    Text* t = MakeText("Label", o, Anchor::Center, {}, size, std::move(label), 36.0f);
    // Makes the label follow the button's rectangle instead of keeping the size given above. Texts
    // let clicks through by default, so the label does not cover the button.
    t->gameObject().GetComponent<RectTransform>()->Stretch();
  }
  return b;
}

Slider* MakeSlider(std::string name, SceneObject* parent, Vec2 anchor, Vec2 pos, Vec2 size, float minValue,
                   float maxValue, float value) {
  SceneObject* o = MakeWidget(std::move(name), parent, anchor, pos, size);
  // The parts are made in drawing order, since earlier siblings lie behind later ones: background,
  // fill, then handle.
  SceneObject* bg = MakePanel("Background", o);
  bg->AddComponent<Image>()->sprite = "SliderBackground";
  Image* fill = MakeFillImage("Fill", o, Anchor::Center, {}, size, "SliderFill", Image::FillMethod::Horizontal);
  fill->gameObject().GetComponent<RectTransform>()->Stretch();
  // A square as high as the slider: for a size of {300, 40} it is 40 by 40.
  MakeImage("Handle", o, Anchor::MiddleLeft, {}, {size.y, size.y}, "SliderHandle");
  auto* s = o->AddComponent<Slider>();
  s->minValue = minValue;
  s->maxValue = maxValue;
  // Must follow the limits, because the value is constrained as it is stored: 50 for a range of 0
  // to 100 would become 1 under the default limits.
  s->SetValueWithoutNotify(value);
  return s;
}

Toggle* MakeToggle(std::string name, SceneObject* parent, Vec2 anchor, Vec2 pos, Vec2 size, std::string sprite,
                   bool isOn) {
  Image* img = MakeImage(std::move(name), parent, anchor, pos, size, std::move(sprite));
  auto* t = img->gameObject().AddComponent<Toggle>();
  t->SetIsOnWithoutNotify(isOn);
  return t;
}

InputField* MakeInputField(std::string name, SceneObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                           int characterLimit) {
  Image* bg = MakeImage(std::move(name), parent, anchor, pos, size, "InputBackground");
  SceneObject* o = &bg->gameObject();
  Text* t = MakeText("Text", o, Anchor::Center, {}, size, "", 36.0f, TextAlignment::MiddleLeft);
  auto* tr = t->gameObject().GetComponent<RectTransform>();
  tr->Stretch();
  // Taken from the stretched width, 24 units at each side.
  tr->sizeDelta = {-48, 0};  // the text starts inside the field's rounded border
  auto* f = o->AddComponent<InputField>();
  f->characterLimit = characterLimit;
  return f;
}

ScrollView* MakeScrollView(std::string name, SceneObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                           float contentHeight) {
  SceneObject* o = MakeWidget(std::move(name), parent, anchor, pos, size);
  SceneObject* view = MakePanel("Viewport", o);
  // Alpha 0 keeps the viewport's own image unseen.
  view->AddComponent<Image>()->color = {1, 1, 1, 0};
  SceneObject* content = MakeWidget("Content", view, Anchor::TopLeft, Anchor::TopRight, {}, {0, contentHeight});
  // Replaces the middle pivot that MakeWidget gives stretched anchors. With the pivot at the top,
  // a change of height moves the bottom edge and the first row stays put, as ScrollView expects of
  // its content.
  content->GetComponent<RectTransform>()->pivot = {0.0f, 1.0f};
  auto* s = o->AddComponent<ScrollView>();
  s->viewport = view->GetComponent<RectTransform>();
  // Needed for scrolling: without content, ScrollRange returns zero on both axes.
  s->content = content->GetComponent<RectTransform>();
  return s;
}

Joystick* MakeJoystick(std::string name, SceneObject* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
  Image* bg = MakeImage(std::move(name), parent, anchor, pos, size, "JoystickBackground");
  SceneObject* o = &bg->gameObject();
  Image* handle = MakeImage("Handle", o, Anchor::Center, {}, size * 0.45f, "JoystickHandle");
  // Touches on the handle fall through to the joystick's object behind it.
  handle->raycastTarget = false;
  return o->AddComponent<Joystick>();
}

TouchField* MakeTouchField(std::string name, SceneObject* parent) {
  SceneObject* o = MakePanel(std::move(name), parent);
  // Needs no image, because an enabled TouchField counts as a raycast target by itself.
  return o->AddComponent<TouchField>();
}

}  // namespace rt::ui
