#pragma once
// The motion trail: a ribbon through the last positions of a moving point,
// thinning and fading toward its tail. Pure.
#include <vector>

#include "math/Vec.h"
#include "render/mesh/Vertex.h"

namespace app {

class Trail {
 public:
  float lifetime = 0.45f;  // seconds a point stays
  float width = 0.7f;
  Rgba8 color = Rgb(255, 214, 120, 200);

  // Room for a second of points at 120 frames a second, so a trail allocates
  // nothing in play.
  Trail() { pts_.reserve(128); }
  // Records the point while emitting; old points age out either way.
  void Update(rt::Vec3 point, bool emitting, float now);
  // Ribbon quads facing the camera.
  void Build(rt::Vec3 cameraPos, std::vector<Vertex>& out) const;
  size_t points() const { return pts_.size(); }

 private:
  struct Point {
    rt::Vec3 p;
    float t;
  };
  std::vector<Point> pts_;
  float now_ = 0;
};

}  // namespace app
