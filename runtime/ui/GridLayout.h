#pragma once
// Places the active children of its object in a grid of equal cells, from the
// top-left corner, row by row. Runs every frame before drawing, and on
// Layout() for code that needs the positions at once.
#include "core/Component.h"
#include "math/Vec.h"

namespace rt {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class GridLayout final : public Component {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Padding padding;
  Vec2 cellSize{100.0f, 100.0f};
  Vec2 spacing{};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;
  bool centreRows = false;  // each row, a short last one too, in the middle of the width

  void Layout();
  // Columns the grid uses for `childCount` children at the current width.
  int ColumnCount(int childCount) const;
  int ActiveChildCount() const;

  void OnEnable() override;
  void OnDisable() override;
  void Describe(Json& out) const override;
};

}  // namespace rt
