#pragma once
// Finding widgets the way a player does: by what is on screen at a point, or
// by object name among the controls that can be operated.
#include <string_view>
#include <vector>

#include "core/Json.h"
#include "math/Vec.h"
#include "ui/Rect.h"

namespace rt {

class Button;
class Canvas;
class InputField;
class Joystick;
class SceneObject;
class Selectable;
class Slider;
class Toggle;
class TouchField;

namespace ui {

// One visible widget object in drawing order (back to front).
struct DrawItem {
  SceneObject* object = nullptr;
  Rect rect;           // screen pixels, bottom-left origin
  float alpha = 1.0f;  // combined canvas-group alpha
  float scale = 1.0f;  // canvas units to pixels (font sizes)
  int depth = 0;       // depth below the canvas
  float rotation = 0;  // degrees about the screen's normal (counter-clockwise), with the parents'
  // Takes clicks: an enabled raycast-target image or text, a selectable, a
  // joystick, touch field or list, not under a group that lets clicks through.
  bool raycastTarget = false;
  // Inside a list: only the part within its viewport shows and takes clicks.
  bool clipped = false;
  Rect clip;
};

// Every active object with a RectTransform on every active canvas, canvases
// by sortOrder, each tree depth first (parents before children, earlier
// siblings before later ones). Reuses `out`.
void CollectDrawList(Vec2 screenSize, std::vector<DrawItem>& out);
// The canvases that CollectDrawList walks, in that order (nested ones are
// walked with their parent). Reuses `out`.
void RootCanvases(std::vector<Canvas*>& out);
// Every enabled canvas, nested ones too, in enabling order.
const std::vector<Canvas*>& EnabledCanvases();

// What the point lands on: the topmost raycast target (an image, a text that
// asks for it, or a selectable widget), not counting parts under a canvas
// group that lets clicks through, nor rows of a list scrolled out of its
// view. `selectable` is the nearest selectable on the target or its parents
// (a button's icon counts as the button).
struct Hit {
  SceneObject* object = nullptr;
  Selectable* selectable = nullptr;
};
Hit Raycast(Vec2 screenPoint, Vec2 screenSize);

// The button under the point if it is the topmost target and can react; null
// when something else covers the point or the button is locked.
Button* HitTest(Vec2 screenPoint, Vec2 screenSize);

// The first button of that object name that can react now (active in the
// hierarchy, enabled, interactable, not under a locked canvas group). Later
// canvases and objects are searched after earlier ones.
Button* FindButton(std::string_view name);
// Sliders, fields and toggles of that name that are shown: one that can react
// if there is one, else a locked one (whose Slide/Type/Click then refuses),
// else null.
Slider* FindSlider(std::string_view name);
InputField* FindInputField(std::string_view name);
Toggle* FindToggle(std::string_view name);
// The joystick a thumb should hold: an active one first, else any (its input
// is kept for when it is shown).
Joystick* FindJoystick();
TouchField* FindTouchField();

// The dump's interface summary: "buttons" (by name: active, interactable,
// fill) and "texts" (by object name, active ones only).
void WriteDump(Json& out);

}  // namespace ui
}  // namespace rt
