#include "physics/MeshCollider.h"

namespace rt {

void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices) {
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  indices_.resize(indices_.size() - indices_.size() % 3);
  for (uint32_t i : indices_)
    if (i >= vertices_.size()) {  // a broken mesh collides as nothing rather than reading past the end
      indices_.clear();
      break;
    }
  ++version_;
  Refresh();
}

}  // namespace rt
