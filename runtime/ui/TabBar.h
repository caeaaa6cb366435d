#pragma once
// A row of tabs of which one page shows; the screen that owns it keeps
// `selected` up to date. Shoulder buttons step through the tabs.
#include <vector>

#include "core/Component.h"
#include "core/Object.h"

namespace rt {

class Button;

class TabBar : public Component {
 public:
  std::vector<Ref<Button>> tabs;  // left to right
  int selected = 0;

  // The tab `step` places from the selected one, wrapping (null if none).
  Button* Neighbour(int step) const;
  bool Contains(const Button* b) const;

  void Describe(Json& out) const override;
};

}  // namespace rt
