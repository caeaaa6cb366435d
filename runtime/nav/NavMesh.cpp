/*
 * Collects triangle soup for the bake and exposes the running world's mesh through static
 * functions. Geometry is filled in by the Add functions, then Build passes it with the settings to
 * the object behind Nav(), which also answers the queries. Cache location, cache key and path
 * length are worked out here without that object.
 */
#include "nav/NavMesh.h"

#include <DetourNavMesh.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "math/MathUtil.h"
#include "nav/detail/NavImpl.h"

namespace rt {

using nav_detail::Nav;

int NavMeshGeometry::AddVertex(Vec3 v) {
  vertices.push_back(v.x);
  vertices.push_back(v.y);
  vertices.push_back(v.z);
  return vertexCount() - 1;
}

void NavMeshGeometry::AddTriangle(int a, int b, int c, uint8_t area) {
  triangles.push_back(a);
  triangles.push_back(b);
  triangles.push_back(c);
  areas.push_back(area);
}

void NavMeshGeometry::AddBox(Vec3 center, Vec3 h, float yawDegrees, bool walkableTop) {
  // The turn takes local +Z towards +X: at 90 degrees the corner offset (0, 0, 1) becomes (1, 0,
  // 0).
  const float c = std::cos(yawDegrees * kDeg2Rad), s = std::sin(yawDegrees * kDeg2Rad);
  int v[8];
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i choose the sign of x, y and z, so corners 2, 3, 6 and 7 form the top.
    // The face table depends on this numbering.
    float x = (i & 1) ? h.x : -h.x, y = (i & 2) ? h.y : -h.y, z = (i & 4) ? h.z : -h.z;
    v[i] = AddVertex({center.x + x * c + z * s, center.y + y, center.z - x * s + z * c});
  }
  // Faces wound outward: cross(b - a, c - a) along the face normal.
  const int faces[6][4] = {{2, 6, 7, 3}, {0, 1, 5, 4}, {0, 2, 3, 1}, {4, 5, 7, 6}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  for (int f = 0; f < 6; ++f) {
    const uint8_t area = f == 0 && walkableTop ? kWalkable : kBlocked;
    AddTriangle(v[faces[f][0]], v[faces[f][1]], v[faces[f][2]], area);
    AddTriangle(v[faces[f][0]], v[faces[f][2]], v[faces[f][3]], area);
  }
}

void NavMeshGeometry::Clear() {
  vertices.clear();
  triangles.clear();
  areas.clear();
}

bool NavMesh::Build(const NavMeshGeometry& geometry, const NavMeshSettings& settings, bool useCache) {
  return Nav().Build(geometry, settings, useCache);
}

bool NavMesh::IsReady() { return Nav().ready(); }
void NavMesh::Clear() { Nav().Clear(); }
const NavMesh::BuildReport& NavMesh::lastBuild() { return Nav().report(); }
const NavMeshSettings& NavMesh::settings() { return Nav().settings(); }
uint64_t NavMesh::DataHash() { return Nav().DataHash(); }

std::string NavMesh::CacheDirectory() {
  namespace fs = std::filesystem;
  // An empty variable is treated like an unset one, so the search moves on to HOME.
  if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x) return (fs::path(x) / "savanna").string();
  if (const char* home = std::getenv("HOME"); home && *home) return (fs::path(home) / ".cache" / "savanna").string();
  return {};
}

uint64_t NavMesh::CacheKey(const NavMeshGeometry& g, const NavMeshSettings& s) {
  uint64_t h = 14695981039346656037ull;
  const uint32_t version[2] = {2, DT_NAVMESH_VERSION};  // bump the first when the bake changes
  // Each call continues from the previous hash, so the order of the pieces is part of the key.
  h = nav_detail::HashBytes(version, sizeof version, h);
  // A setting that shapes the bake must be listed here, or changing it would still match the old
  // cache file.
  const float fs[] = {s.agentRadius, s.agentHeight, s.maxClimb, s.maxSlope, s.cellSize, s.cellHeight,
                      static_cast<float>(s.tileSize), s.edgeMaxLength, s.maxSimplificationError,
                      s.detailSampleDistance, s.detailMaxError};
  h = nav_detail::HashBytes(fs, sizeof fs, h);
  h = nav_detail::HashBytes(g.vertices.data(), g.vertices.size() * sizeof(float), h);
  h = nav_detail::HashBytes(g.triangles.data(), g.triangles.size() * sizeof(int), h);
  h = nav_detail::HashBytes(g.areas.data(), g.areas.size(), h);
  return h;
}

bool NavMesh::SamplePosition(Vec3 p, float maxDistance, Vec3& out) {
  dtPolyRef ref;
  Vec3 q;
  if (!Nav().NearestWithin(p, maxDistance, ref, q)) return false;
  out = q;
  return true;
}

bool NavMesh::CalculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) {
  return Nav().Path(from, to, corners);
}

float NavMesh::PathLength(const std::vector<Vec3>& corners) {
  float d = 0;
  // Starting at 1 gives 0 for an empty list or a single corner.
  for (size_t i = 1; i < corners.size(); ++i) d += Distance(corners[i - 1], corners[i]);
  return d;
}

}  // namespace rt
