#pragma once
// A panel's opening animation: each time the panel is shown it grows into
// place over `duration` real seconds and then tells its listeners.
#include "core/Component.h"
#include "loop/Routine.h"
#include "session/Listeners.h"

namespace game {

class PanelOpener : public rt::Behaviour {
 public:
  float duration = 0.5f;
  Listeners<> onOpened;
  bool opening = false;

  void OnEnable() override;
  void Describe(rt::Json& out) const override;

 private:
  rt::Routine Open();
};

}  // namespace game
