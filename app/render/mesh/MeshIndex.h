#pragma once
// Shares the corners of non-indexed triangles: corners with the same
// position, colour and bone are stored once and indexed. Pure (no GL), so a
// worker thread can do it while the renderer draws.
#include <cstdint>
#include <vector>

#include "render/mesh/MeshBuilder.h"

namespace app {

struct IndexedMesh {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;  // three per triangle
  size_t TriangleCount() const { return indices.size() / 3; }
};

void IndexMesh(const MeshData& data, IndexedMesh& out);

// The same for meshes lit once per face: each triangle's last corner (the
// one a flat-lit stage reads) carries the face's normal. A corner leads at
// most one plane, so corners are still shared where they can be and copied
// where two faces at an angle would need the same one.
void IndexMeshFaceLit(const MeshData& data, IndexedMesh& out);

}  // namespace app
