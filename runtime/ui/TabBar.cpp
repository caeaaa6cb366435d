/*
 * Finds tabs by their distance from the selected one.
 */
#include "ui/TabBar.h"

#include "core/Json.h"
#include "ui/Button.h"

namespace rt {

Button* TabBar::Neighbour(int step) const {
  const int n = static_cast<int>(tabs.size());
  if (n == 0) return nullptr;
  // The added n lifts a negative remainder: from tab 0 of 4, step -1 gives -1, then 3.
  const int at = ((selected + step) % n + n) % n;
  return tabs[static_cast<size_t>(at)].get();
}

bool TabBar::Contains(const Button* b) const {
  for (const Ref<Button>& t : tabs)
    if (b && t.get() == b) return true;
  return false;
}

void TabBar::Describe(Json& out) const {
  out["selected"] = selected;
  out["tabs"] = static_cast<int>(tabs.size());
}

}  // namespace rt
