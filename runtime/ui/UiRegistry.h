#pragma once
// Live canvases and grid layouts, kept by the widgets themselves so drawing
// and layout need no search of the whole scene. Internal to ui/.
#include <vector>

namespace rt {
class Canvas;
class GridLayout;
}

namespace rt::ui::detail {

// In enabling order.
std::vector<Canvas*>& Canvases();
std::vector<GridLayout*>& Grids();
// Registers the interface's frame work (grid layouts before drawing) once.
void EnsureSystem();

}  // namespace rt::ui::detail
