/*
 * Selects the items the minimap shows and reports them as JSON. Removal only sets a flag on the
 * item; the view filters its list on each request, leaving out flagged, disabled and inactive
 * ones.
 */
#include "hud/MiniMap.h"

#include <algorithm>
#include <cstddef>

#include "core/SceneObject.h"
#include "core/World.h"

namespace game {

void MiniMapItem::Describe(rt::Json& out) const {
  out["icon"] = icon;
  out["removed"] = removed;
}

// Appends without clearing, so a caller that reuses its list must empty it first.
void MiniMapView::VisibleItems(std::vector<MiniMapItem*>& out) const {
  // Into the caller's list: the map is drawn every frame, and a fresh list would allocate.
  for (MiniMapItem* item : all_.Get())
    if (!item->removed && item->enabled() && item->gameObject().activeInHierarchy()) out.push_back(item);
}

void MiniMapView::Describe(rt::Json& out) const {
  out["target"] = target ? rt::Json(target->name) : rt::Json(nullptr);
  out["range"] = range;
  std::vector<MiniMapItem*> items;
  VisibleItems(items);
  rt::Json list = rt::Json::array();
  for (auto* item : items) list.push_back(item->gameObject().name);
  out["items"] = std::move(list);
}

void RemoveMapItem(rt::SceneObject* obj) {
  if (!obj) return;
  if (auto* item = obj->GetComponentInChildren<MiniMapItem>(true)) item->RemoveItem();
}

}  // namespace game
