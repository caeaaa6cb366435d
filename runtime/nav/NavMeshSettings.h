#pragma once
// What a navigation mesh is baked from: walkable geometry and the size of the
// walkers. Both go into the cache key.
#include <cstdint>
#include <vector>

#include "math/Vec.h"

namespace rt {

struct NavMeshSettings {
  float agentRadius = 0.6f;   // kept this far from walls and water
  float agentHeight = 2.0f;   // clearance needed overhead
  float maxClimb = 0.6f;      // steps taken without a slope
  float maxSlope = 40.0f;     // degrees; steeper faces are not walked
  float cellSize = 0.5f;      // horizontal voxel size, metres
  float cellHeight = 0.2f;    // vertical voxel size, metres
  int tileSize = 128;         // cells per tile side
  float edgeMaxLength = 12.0f;     // metres
  float maxSimplificationError = 1.3f;  // cells
  float detailSampleDistance = 6.0f;    // cells
  float detailMaxError = 1.0f;          // cell heights
};

// Triangles in world space. A walkable face is wound so that cross(b - a, c - a)
// points up. Faces marked not walkable still block (rock sides, trunks) and
// keep walkers off what lies on them (water).
struct NavMeshGeometry {
  static constexpr uint8_t kBlocked = 0;
  static constexpr uint8_t kWalkable = 1;

  std::vector<float> vertices;    // x, y, z per vertex
  std::vector<int> triangles;     // three vertex indices per triangle
  std::vector<uint8_t> areas;     // kWalkable or kBlocked per triangle

  int vertexCount() const { return static_cast<int>(vertices.size() / 3); }
  int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
  int AddVertex(Vec3 v);
  void AddTriangle(int a, int b, int c, uint8_t area = kWalkable);
  // A closed box turned by yawDegrees about Y: walkable top, blocking sides.
  void AddBox(Vec3 center, Vec3 halfExtents, float yawDegrees = 0, bool walkableTop = true);
  void Clear();
};

}  // namespace rt
