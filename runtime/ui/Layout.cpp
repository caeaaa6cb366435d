/*
 * Arranges a grid's active children in equal cells, row by row from the top left, and moves a
 * scroll view's content to a normalized position. Layout counts the children, derives the columns
 * from that count, then overwrites each child's anchors, size and position. Enabling a grid enters
 * it in a shared list and lays it out at once; disabling removes it.
 */
#include <algorithm>
#include <cmath>

#include "core/SceneObject.h"
#include "ui/GridLayout.h"
#include "ui/RectTransform.h"
#include "ui/ScrollView.h"
#include "ui/UiRegistry.h"

namespace rt {

// --- GridLayout

int GridLayout::ActiveChildCount() const {
  int n = 0;
  for (Transform* c : transform().children())
    if (c->gameObject().activeSelf() && c->gameObject().GetComponent<RectTransform>()) ++n;
  return n;
}

int GridLayout::ColumnCount(int childCount) const {
  const int count = std::max(1, constraintCount);
  switch (constraint) {
    case Constraint::FixedColumnCount: return count;
    // Rounds up so no child is left over: 7 children in 3 rows give (7 + 2) / 3 = 3 columns.
    case Constraint::FixedRowCount: return std::max(1, (childCount + count - 1) / count);
    case Constraint::Flexible: break;
  }
  const auto* own = gameObject().GetComponent<RectTransform>();
  if (!own) return 1;
  const float room = own->width() - padding.left - padding.right + spacing.x;
  const float step = cellSize.x + spacing.x;
  if (step <= 0) return 1;
  // n cells have n - 1 gaps, so room carries one extra spacing: width 320, cells of 100 and gaps
  // of 10 give 330 / 110 = 3. The small bias keeps rounding error from flooring an exact fit to 2.
  return std::max(1, static_cast<int>(std::floor(room / step + 1e-4f)));
}

void GridLayout::Layout() {
  const int count = ActiveChildCount();
  const int columns = ColumnCount(count);
  const auto* own = gameObject().GetComponent<RectTransform>();
  const float inner = own ? own->width() - padding.left - padding.right : 0.0f;
  auto rowShift = [&](int row) {
    if (!centreRows) return 0.0f;
    const int inRow = std::min(columns, count - row * columns);
    const float used = static_cast<float>(inRow) * cellSize.x + static_cast<float>(inRow - 1) * spacing.x;
    // One cell of 100 in an inner width of 320 shifts by 110; an overfull row keeps the left
    // padding.
    return std::max(0.0f, (inner - used) * 0.5f);
  };
  int i = 0;
  for (Transform* c : transform().children()) {
    SceneObject& child = c->gameObject();
    auto* rt = child.GetComponent<RectTransform>();
    // Must match the test in ActiveChildCount, or rowShift would centre the last row for the wrong
    // number of cells.
    if (!child.activeSelf() || !rt) continue;
    const int col = i % columns, row = i / columns;
    ++i;
    rt->anchorMin = rt->anchorMax = {0.0f, 1.0f};
    rt->sizeDelta = cellSize;
    const float left = padding.left + rowShift(row) + static_cast<float>(col) * (cellSize.x + spacing.x);
    const float top = padding.top + static_cast<float>(row) * (cellSize.y + spacing.y);
    rt->anchoredPosition = {left + rt->pivot.x * cellSize.x, -top - (1.0f - rt->pivot.y) * cellSize.y};
  }
}

void GridLayout::OnEnable() {
  ui::detail::EnsureSystem();
  auto& list = ui::detail::Grids();
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
  Layout();
}

void GridLayout::OnDisable() { std::erase(ui::detail::Grids(), this); }

void GridLayout::Describe(Json& out) const {
  out["cellSize"] = {cellSize.x, cellSize.y};
  out["spacing"] = {spacing.x, spacing.y};
  out["padding"] = {padding.left, padding.right, padding.top, padding.bottom};
  out["constraintCount"] = constraintCount;
  out["centreRows"] = centreRows;
  out["children"] = ActiveChildCount();
}

// --- ScrollView

void ScrollView::SetNormalizedPosition(Vec2 p) {
  normalized_ = {std::clamp(p.x, 0.0f, 1.0f), std::clamp(p.y, 0.0f, 1.0f)};
  RectTransform* c = content.get();
  if (!c) return;
  const RectTransform* view = viewport.get();
  if (!view) view = gameObject().GetComponent<RectTransform>();
  if (!view) return;
  const Vec2 over{std::max(0.0f, c->width() - view->width()), std::max(0.0f, c->height() - view->height())};
  if (horizontal) c->anchoredPosition.x = -normalized_.x * over.x;
  // Content 900 high in a view of 600 has 300 to travel: y = 1 gives offset 0, y = 0.25 gives 225.
  if (vertical) c->anchoredPosition.y = (1.0f - normalized_.y) * over.y;
}

void ScrollView::Describe(Json& out) const {
  out["normalizedPosition"] = {normalized_.x, normalized_.y};
}

}  // namespace rt
