#include "render/mesh/MeshIndex.h"

#include <unordered_map>

namespace app {

namespace {

struct CornerKey {
  float x, y, z, bone;
  Rgba8 color;
  bool operator==(const CornerKey& o) const {
    return x == o.x && y == o.y && z == o.z && bone == o.bone && color == o.color;
  }
};

struct CornerHash {
  size_t operator()(const CornerKey& k) const {
    uint32_t h = 2166136261u;
    auto mix = [&h](const void* p, size_t n) {
      const auto* b = static_cast<const unsigned char*>(p);
      for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 16777619u;
    };
    mix(&k.x, sizeof k.x);
    mix(&k.y, sizeof k.y);
    mix(&k.z, sizeof k.z);
    mix(&k.bone, sizeof k.bone);
    mix(&k.color, sizeof k.color);
    return h;
  }
};

}  // namespace

void IndexMesh(const MeshData& data, IndexedMesh& out) {
  out.vertices.clear();
  out.indices.clear();
  out.vertices.reserve(data.vertices.size() / 3);
  out.indices.reserve(data.vertices.size());
  std::unordered_map<CornerKey, uint32_t, CornerHash> seen;
  seen.reserve(data.vertices.size());
  for (const Vertex& v : data.vertices) {
    CornerKey k{v.px, v.py, v.pz, v.bone, v.color};
    auto [it, added] = seen.emplace(k, static_cast<uint32_t>(out.vertices.size()));
    if (added) out.vertices.push_back(v);
    out.indices.push_back(it->second);
  }
}

}  // namespace app
