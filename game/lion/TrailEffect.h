#pragma once
// The motion trail drawn behind the lion during a hunt; switched by enabling.
#include "core/Component.h"

namespace game {

class TrailEffect : public rt::Behaviour {
 public:
  void Describe(rt::Json& out) const override { out["on"] = enabled(); }
};

}  // namespace game
