/*
 * Scales canvases to the screen and decides whether an object may react, take clicks or be seen
 * through the canvases and groups above it. Enabled canvases keep themselves in one shared list,
 * which the modal check scans. Groups are not listed anywhere: each query walks the object's
 * parents afresh, so a changed group counts from the next call.
 */
#include "ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "core/SceneObject.h"
#include "ui/UiRegistry.h"

namespace rt {

float Canvas::ScaleFactor(Vec2 screenSize) const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0)
    return 1.0f;
  const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float wr = screenSize.x / referenceResolution.x;
  const float hr = screenSize.y / referenceResolution.y;
  if (expand) return std::min(wr, hr);
  return std::pow(wr, 1.0f - m) * std::pow(hr, m);
}

void Canvas::OnEnable() {
  auto& list = ui::detail::Canvases();
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Canvas::OnDisable() { std::erase(ui::detail::Canvases(), this); }

void Canvas::Describe(Json& out) const {
  out["sortOrder"] = sortOrder;
  if (modal) out["modal"] = true;
}

bool Canvas::BlockedByModal(const SceneObject& obj) {
  const Canvas* top = nullptr;
  // With equal sort orders, >= lets the canvas later in the list win.
  for (const Canvas* c : ui::detail::Canvases())
    if (c->modal && c->isActiveAndEnabled() && (!top || c->sortOrder >= top->sortOrder)) top = c;
  if (!top) return false;
  for (const SceneObject* o = &obj; o; o = o->parentObject())
    if (o == &top->gameObject()) return false;
  return true;
}

namespace {

// Walks the enabled groups from the object up, stopping after one that
// ignores its parents. `fn` returns false to stop early.
template <class F>
void ForGroups(const SceneObject& obj, F&& fn) {
  for (const SceneObject* o = &obj; o; o = o->parentObject()) {
    auto* g = o->GetComponent<CanvasGroup>();
    // A disabled group is passed over entirely, so its ignoreParentGroups does not end the walk
    // either.
    if (!g || !g->enabled()) continue;
    if (!fn(*g)) return;
    if (g->ignoreParentGroups) return;
  }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const SceneObject& obj) {
  float a = 1.0f;
  ForGroups(obj, [&](const CanvasGroup& g) { a *= std::clamp(g.alpha, 0.0f, 1.0f); return true; });
  return a;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& obj) {
  bool ok = true;
  // The first group that refuses settles it; one that allows cannot unlock a refusal further up.
  ForGroups(obj, [&](const CanvasGroup& g) { ok = g.interactable; return ok; });
  return ok;
}

bool CanvasGroup::BlocksRaycasts(const SceneObject& obj) {
  bool ok = true;
  ForGroups(obj, [&](const CanvasGroup& g) { ok = g.blocksRaycasts; return ok; });
  return ok;
}

void CanvasGroup::Describe(Json& out) const {
  out["alpha"] = alpha;
  out["interactable"] = interactable;
  out["blocksRaycasts"] = blocksRaycasts;
}

}  // namespace rt
