#pragma once
// Keeps bodies from sinking into one another: the lion and the living
// animals each take a footprint on the ground (a capsule along the body, as
// wide as the body), and every frame an animal that overlaps the lion or
// another animal is moved out, so fighters and herd mates stand side by side.
// The lion, steered by the player, is never moved; two animals share the move.
#include <vector>

#include "core/Component.h"
#include "math/Vec.h"

namespace rt {
class SceneObject;
}

namespace game {

struct Footprint {
  rt::Vec3 a, b;  // ends of the centre segment, on the ground plane (y unused)
  float radius = 0.3f;
};

// The footprint of a body of `size` (length, height, width) at `position`,
// facing `forward`; `ahead` moves its centre forward (a lion's head and
// mane reach further forward than its rump reaches back).
Footprint FootprintOf(rt::Vec3 position, rt::Vec3 forward, rt::Vec3 size, float ahead = 0);
// How far apart the two footprints' surfaces are on the ground (negative
// when they overlap), and the direction from b to a along which they part.
float FootprintGap(const Footprint& a, const Footprint& b, rt::Vec3& push);

class BodySpacing : public rt::Behaviour {
 public:
  float smallestGap = 0;  // the smallest gap left after the last pass (diagnostics)

  void OnLateFrame() override;
  void Describe(rt::Json& out) const override;

 private:
  struct Body {
    rt::SceneObject* object;
    Footprint print;
    bool movable;
  };
  std::vector<Body> bodies_;
};

}  // namespace game
