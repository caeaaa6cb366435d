/*
 * Owns the lists of canvases and grids, and lays out the listed grids in LateUpdate.
 */
#include "ui/UiRegistry.h"

#include "loop/Engine.h"
#include "ui/GridLayout.h"

namespace rt::ui::detail {
namespace {

class UiSystem : public System {
 public:
  void LateUpdate(float, float) override {
    auto& grids = Grids();
    // Goes by index and re-reads the size, so a list that grows during Layout does not break the
    // loop.
    for (size_t i = 0; i < grids.size(); ++i) grids[i]->Layout();
  }
};

}  // namespace

std::vector<Canvas*>& Canvases() {
  static std::vector<Canvas*> list;
  return list;
}

std::vector<GridLayout*>& Grids() {
  static std::vector<GridLayout*> list;
  return list;
}

void EnsureSystem() {
  static UiSystem* system = new UiSystem();  // lives to process end, as the engine does
  Engine::Get().AddSystem(system);
}

}  // namespace rt::ui::detail
