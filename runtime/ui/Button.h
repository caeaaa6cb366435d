#pragma once
// A clickable button. Clicks come from the client (mouse, touch) or the
// headless runner (`press NAME`); both go through Click(), so a button that
// is hidden, disabled, locked or under a locked canvas group never reacts.
#include "ui/Selectable.h"
#include "ui/UiEvent.h"

namespace rt {

class Button final : public Selectable {
 public:
  ui::Event<> onClick;
  // For buttons that load a scene, pay, spend or grant: after one click the
  // button ignores clicks until it is shown again (its object switched on
  // anew), so a double tap cannot act twice.
  bool oncePerShow = false;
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
  // Clicked once already since it was last shown (oncePerShow buttons only).
  bool spent() const { return spent_; }

  void OnEnable() override;
  void OnDisable() override;
  void Describe(Json& out) const override;

 private:
  bool pressed_ = false;
  bool spent_ = false;
};

}  // namespace rt
