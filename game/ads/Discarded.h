#pragma once
// A duplicate of the surviving ad objects removes its whole tree at the end
// of its first frame, after the scene's beginning has run; its parts use this
// to sit that beginning out.
#include "core/Component.h"
#include "core/SceneObject.h"
#include "loop/Engine.h"

namespace game::ads {

inline bool Discarded(const rt::Component& c) {
  const rt::SceneObject* o = &c.gameObject();
  while (o->parentObject()) o = o->parentObject();
  return rt::Engine::Get().IsDestroyPending(o);
}

}  // namespace game::ads
