#pragma once
// The navigation mesh of the running world: baked with Recast from walkable
// geometry, or loaded from the on-disk cache under $XDG_CACHE_HOME/savanna
// (else ~/.cache/savanna), keyed by a hash of the geometry and the settings.
// A damaged cache file is ignored and rebuilt. Agents (NavAgent) walk on it.
#include <cstdint>
#include <string>
#include <vector>

#include "math/Vec.h"
#include "nav/NavMeshSettings.h"

namespace rt {

class NavMesh {
 public:
  enum class Source { None, Baked, Cache, Memory };
  struct BuildReport {
    Source source = Source::None;
    double seconds = 0;   // wall time of the build or load
    int tiles = 0;
    int polygons = 0;
    uint64_t key = 0;     // cache key
    std::string cacheFile;
  };

  // Makes this the current mesh: kept as is when the key matches the current
  // one, else loaded from the cache, else baked (and cached). False when
  // nothing is walkable; the current mesh is then empty.
  static bool Build(const NavMeshGeometry& geometry, const NavMeshSettings& settings, bool useCache = true);
  static bool IsReady();
  // Drops the mesh; agents stay enabled and rejoin when a mesh is built.
  static void Clear();
  static const BuildReport& lastBuild();
  static const NavMeshSettings& settings();
  // Where cache files go ("" when no home or cache directory is known).
  static std::string CacheDirectory();
  static uint64_t CacheKey(const NavMeshGeometry& geometry, const NavMeshSettings& settings);
  // Hash of the baked tiles, to compare two bakes.
  static uint64_t DataHash();

  // The nearest point on the mesh within maxDistance of p.
  static bool SamplePosition(Vec3 p, float maxDistance, Vec3& out);
  // Corners of the shortest path; when `to` cannot be reached the path ends
  // at the nearest reachable point. False when either end is off the mesh.
  static bool CalculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners);
  static float PathLength(const std::vector<Vec3>& corners);
};

}  // namespace rt
