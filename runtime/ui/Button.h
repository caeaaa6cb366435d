#pragma once
// A clickable button. Clicks come from the client (mouse, touch) or the
// headless runner (`press NAME`); both go through Click(), so a button that
// is hidden, disabled, locked or under a locked canvas group never reacts.
#include "ui/Selectable.h"
#include "ui/UiEvent.h"

namespace rt {

class Button : public Selectable {
 public:
  ui::Event<> onClick;
  // Press-and-hold buttons: down when the finger lands, up when it lifts.
  ui::Event<> onDown;
  ui::Event<> onUp;

  // Runs the click listeners when the button can react; returns whether it did.
  bool Click();
  // Finger down: runs onDown when the button can react.
  bool Press();
  // Finger up after a Press (runs onUp even if the button was locked meanwhile,
  // so held states always end).
  bool Release();
  bool isPressed() const { return pressed_; }

  void OnDisable() override;
  void Describe(Json& out) const override;

 private:
  bool pressed_ = false;
};

}  // namespace rt
