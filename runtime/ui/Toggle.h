#pragma once
// An on/off switch.
#include "ui/Selectable.h"
#include "ui/UiEvent.h"

namespace rt {

class Toggle final : public Selectable {
 public:
  ui::Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);  // notifies on change
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
  // A player's tap: flips when the toggle can react.
  bool Click();

  void Describe(Json& out) const override;

 private:
  bool isOn_ = false;
};

}  // namespace rt
