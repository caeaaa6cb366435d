#pragma once
// Common ground of the widgets a player operates: the interactable flag and
// the rule for when a widget reacts at all.
#include "core/Component.h"

namespace rt {

class Selectable : public Component {
 public:
  bool interactable = true;

  // Enabled, active in the hierarchy, interactable, not under a
  // non-interactable canvas group and not behind a shown modal canvas: what
  // a player can operate.
  bool IsInteractable() const;

  void Describe(Json& out) const override;
};

}  // namespace rt
