#pragma once
// Focus navigation for menus and panels, for keyboards and gamepads: a focus
// that moves between the buttons a player could tap now (shown, able to
// react, not under a panel that covers them), presses the focused one, and
// goes back by the screen's own back or close button. The press is the
// button's own Click(), the same as a tap.
#include <string_view>

#include "math/Vec.h"

namespace rt {
class Button;
}

namespace rt::ui {

enum class NavKey { Up, Down, Left, Right, Next, Previous, Submit, Cancel, NextTab, PreviousTab };

// Whether menus take the navigation keys now: no on-screen joystick is there
// for the player to steer with (in play the keys keep their play bindings).
bool MenuNavigationActive(Vec2 screenSize);

// Acts on one navigation key; false when it had nothing to act on (no
// button to move to, press or go back with). NextTab and PreviousTab press
// the neighbour of the selected tab of the topmost tab bar (wrapping), else
// the screen's own next or previous page arrow.
bool Navigate(NavKey key, Vec2 screenSize);

// The focused button while it can still be reached, else null.
Button* FocusedButton(Vec2 screenSize);
// Drops the focus (a pointer took over).
void ClearFocus();
// Puts the focus on a button (for tools that walk a screen's buttons).
void SetFocus(Button* button);

// Scrolls the list under a screen point by `pixels` (positive: towards its
// end, as a mouse wheel turned down); false when no list lies there.
bool ScrollAt(Vec2 screenPoint, float pixels, Vec2 screenSize);

// Names of the buttons that go back or close (the topmost shown one is
// pressed; with none, a "HomeButton").
bool IsBackButtonName(std::string_view name);
// Names of the arrows that turn a screen's pages (lions, level pages).
bool IsPageButtonName(std::string_view name, bool next);
// Presses the topmost page arrow a tap could reach now; false if none.
bool PressPageArrow(bool next, Vec2 screenSize);

}  // namespace rt::ui
