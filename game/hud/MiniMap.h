#pragma once
// The minimap model: a map that centres on its target, and the items that
// creatures, destinations and check points carry on it. Removing an item takes
// it off the map for good; the client draws what is left.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Object.h"
#include "core/World.h"

namespace rt {
class SceneObject;
}

namespace game {

class MiniMapItem final : public rt::Behaviour {
 public:
  std::string icon = "Dot";  // sprite name for the client
  bool removed = false;

  void RemoveItem() { removed = true; }
  void Describe(rt::Json& out) const override;
};

class MiniMapView final : public rt::Behaviour {
 public:
  rt::Ref<rt::SceneObject> target;
  float range = 150;  // metres shown from the centre to the map's edge

  void SetTarget(rt::SceneObject* t) { target = t; }
  // Items on the map now: not removed, on objects active in the hierarchy.
  void VisibleItems(std::vector<MiniMapItem*>& out) const;
  void Describe(rt::Json& out) const override;

 private:
  // Every item, hidden ones too, found again only when the scenes change.
  mutable rt::SceneList<MiniMapItem> all_;
};

// Removes the map item of obj, if it carries one.
void RemoveMapItem(rt::SceneObject* obj);

}  // namespace game
