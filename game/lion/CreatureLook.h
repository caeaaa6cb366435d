#pragma once
// How the client builds and colours a creature's low-poly body: the body plan,
// its size and colours, and the material (skin) it wears.
#include <string>

#include "core/Component.h"
#include "math/Vec.h"

namespace game {

class CreatureLook : public rt::Behaviour {
 public:
  std::string build;          // body plan: "feline", "bovine", "equine", "wings", ...
  rt::Vec3 size{1, 1, 1};     // length, height, width of the body in units
  rt::Color primary{};        // coat
  rt::Color secondary{};      // belly, mane, stripes
  rt::Color accent{};         // horns, tusks, spots
  std::string material;       // skin given by the roster (the lion and its wings)

  void Describe(rt::Json& out) const override;
};

}  // namespace game
