#pragma once
// Builders for widget trees, for the scene builders. Positions and sizes are
// canvas units at the 1920x1080 reference; anchors and pivots are 0..1 of the
// parent (0,0 bottom-left, 1,1 top-right).
#include <string>

#include "math/Vec.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/GridLayout.h"
#include "ui/Image.h"
#include "ui/InputField.h"
#include "ui/Joystick.h"
#include "ui/RectTransform.h"
#include "ui/ScrollView.h"
#include "ui/Slider.h"
#include "ui/Text.h"
#include "ui/Toggle.h"

namespace rt {
class SceneObject;
}

namespace rt::ui {

namespace Anchor {
inline constexpr Vec2 BottomLeft{0, 0}, BottomCenter{0.5f, 0}, BottomRight{1, 0};
inline constexpr Vec2 MiddleLeft{0, 0.5f}, Center{0.5f, 0.5f}, MiddleRight{1, 0.5f};
inline constexpr Vec2 TopLeft{0, 1}, TopCenter{0.5f, 1}, TopRight{1, 1};
}  // namespace Anchor

// A canvas object filling the screen.
SceneObject* MakeCanvas(std::string name, int sortOrder = 0, SceneObject* parent = nullptr);
// A canvas for a game screen: scaled so the reference layout fits any window
// shape (expand) and laid out in the screen's safe area.
SceneObject* MakeScreenCanvas(std::string name, int sortOrder = 0);
// A full-screen image behind the other children of `parent` (made first, so
// drawn first), covering the whole screen even where the safe area ends.
Image* MakeBackdrop(SceneObject* parent, std::string sprite, Color color = {});

// A widget object with a RectTransform under `parent` (null: a root, best
// kept under a canvas). The pivot defaults to the anchors' centre when they
// meet in one point, else to the middle.
SceneObject* MakeWidget(std::string name, SceneObject* parent, Vec2 anchorMin, Vec2 anchorMax,
                        Vec2 pos, Vec2 size);
// Anchored (and pivoted) on one point of the parent.
SceneObject* MakeWidget(std::string name, SceneObject* parent, Vec2 anchor, Vec2 pos, Vec2 size);
// Filling the parent, with an inset on every side.
SceneObject* MakePanel(std::string name, SceneObject* parent, float inset = 0.0f);

Image* MakeImage(std::string name, SceneObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                 std::string sprite, Color color = {});
// A filled image (bars, cooldowns); fill 1.
Image* MakeFillImage(std::string name, SceneObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                     std::string sprite, Image::FillMethod method, Color color = {});
Text* MakeText(std::string name, SceneObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
               std::string text, float fontSize = 36.0f,
               TextAlignment alignment = TextAlignment::MiddleCenter, Color color = {});
// A button with an image of `sprite` and, when `label` is not empty, a child
// text "Label".
Button* MakeButton(std::string name, SceneObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                   std::string sprite, std::string label = {});
// A horizontal slider with child images "Background", "Fill" and "Handle".
Slider* MakeSlider(std::string name, SceneObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                   float minValue, float maxValue, float value);
Toggle* MakeToggle(std::string name, SceneObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                   std::string sprite, bool isOn);
// A field with a background image and a child text "Text".
InputField* MakeInputField(std::string name, SceneObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                           int characterLimit = 0);
// A scroll view with a child "Viewport" and under it "Content" (top-left
// anchored, full width, `contentHeight` tall).
ScrollView* MakeScrollView(std::string name, SceneObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                           float contentHeight);
// A joystick with a background image and a child image "Handle".
Joystick* MakeJoystick(std::string name, SceneObject* parent, Vec2 anchor, Vec2 pos, Vec2 size);
// A screen-filling drag area; make it before the buttons so they lie on top.
TouchField* MakeTouchField(std::string name, SceneObject* parent);

// The RectTransform of an object (null if it has none).
RectTransform* Rt(SceneObject* obj);

}  // namespace rt::ui
