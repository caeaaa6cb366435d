/*
 * Turns loose triangles into a vertex list plus indices by looking up each corner in a hash map.
 * IndexMesh keeps the first vertex seen for each position, bone and colour. IndexMeshFaceLit also
 * makes the last index of each triangle point at a vertex that holds the face's normal, and copies
 * a corner where two faces would compete for it. Both clear the output first and keep no state
 * between calls.
 */
#include "render/mesh/MeshIndex.h"

#include <unordered_map>

#include "math/Vec.h"

namespace app {

namespace {

// The normal is not part of the key, so faces that meet at an angle still share corners.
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

constexpr uint32_t kNone = ~0u;
// Faces whose normals agree this well count as one plane (flat ground).
constexpr float kSamePlane = 0.99999f;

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
    // The current size is the index a new vertex will get; emplace leaves an existing entry alone.
    // Two triangles with a common edge in one colour and bone give 6 indices but 4 vertices.
    auto [it, added] = seen.emplace(k, static_cast<uint32_t>(out.vertices.size()));
    if (added) out.vertices.push_back(v);
    out.indices.push_back(it->second);
  }
}

void IndexMeshFaceLit(const MeshData& data, IndexedMesh& out) {
  out.vertices.clear();
  out.indices.clear();
  out.vertices.reserve(data.vertices.size() * 2 / 3);
  out.indices.reserve(data.vertices.size());
  std::unordered_map<CornerKey, uint32_t, CornerHash> seen;
  seen.reserve(data.vertices.size());
  // Copies of one corner with other face normals, chained; and whether a
  // copy already leads a triangle (its normal is then that face's).
  std::vector<uint32_t> nextCopy;
  std::vector<unsigned char> leads;
  nextCopy.reserve(data.vertices.size() * 2 / 3);
  leads.reserve(data.vertices.size() * 2 / 3);
  auto add = [&](const Vertex& v) {
    out.vertices.push_back(v);
    nextCopy.push_back(kNone);
    leads.push_back(0);
    return static_cast<uint32_t>(out.vertices.size() - 1);
  };
  const size_t triangles = data.vertices.size() / 3;
  for (size_t t = 0; t < triangles; ++t) {
    const Vertex* v = &data.vertices[t * 3];
    uint32_t idx[3];
    for (int k = 0; k < 3; ++k) {
      CornerKey key{v[k].px, v[k].py, v[k].pz, v[k].bone, v[k].color};
      auto it = seen.find(key);
      // The map holds the first copy of a corner; further copies hang off it through nextCopy.
      idx[k] = it != seen.end() ? it->second : seen.emplace(key, add(v[k])).first->second;
    }
    const rt::Vec3 a{v[0].px, v[0].py, v[0].pz}, b{v[1].px, v[1].py, v[1].pz}, c{v[2].px, v[2].py, v[2].pz};
    rt::Vec3 n = rt::Cross(b - a, c - a);
    // A sliver has no usable cross product, so the normal stored in its first vertex stands in.
    n = n.SqrLength() > 1e-20f ? n.Normalized() : rt::Vec3{v[0].nx, v[0].ny, v[0].nz};
    // A corner that leads no triangle yet, or leads one in the same plane,
    // can lead this one; otherwise the last corner gets a copy.
    int lead = -1;
    uint32_t leader = 0;
    // The last corner is tried first, because choosing it leaves the index order as it came.
    for (int k : {2, 0, 1}) {
      for (uint32_t i = idx[k]; i != kNone && lead < 0; i = nextCopy[i]) {
        const Vertex& w = out.vertices[i];
        // 0.99999 is the cosine of about 0.26 degrees, so a leader is shared between nearly
        // coplanar faces.
        if (!leads[i] || w.nx * n.x + w.ny * n.y + w.nz * n.z > kSamePlane) {
          lead = k;
          leader = i;
        }
      }
      if (lead >= 0) break;
    }
    if (lead < 0) {
      lead = 2;
      uint32_t last = idx[2];
      while (nextCopy[last] != kNone) last = nextCopy[last];
      leader = add(out.vertices[idx[2]]);
      // Linked at the end of the chain, where later faces can find the copy and share it.
      nextCopy[last] = leader;
    }
    // The first face to use a leader writes the normal; later ones in the same plane leave it as
    // it is.
    if (!leads[leader]) {
      leads[leader] = 1;
      Vertex& w = out.vertices[leader];
      w.nx = n.x;
      w.ny = n.y;
      w.nz = n.z;
    }
    idx[lead] = leader;
    // Turning the corners round keeps the winding.
    const int first = (lead + 1) % 3, second = (lead + 2) % 3;
    // With lead 0, corners 0 1 2 are written as 1 2 0.
    out.indices.push_back(idx[first]);
    out.indices.push_back(idx[second]);
    out.indices.push_back(idx[lead]);
  }
}

}  // namespace app
