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

void MiniMapView::VisibleItems(std::vector<MiniMapItem*>& out) const {
  // Into the caller's list: the map is drawn every frame, and a list of its own would allocate.
  const auto first = static_cast<std::ptrdiff_t>(out.size());
  rt::FindObjectsOfType<MiniMapItem>(out);
  out.erase(std::remove_if(out.begin() + first, out.end(),
                           [](const MiniMapItem* item) { return item->removed || !item->enabled(); }),
            out.end());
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
