#pragma once
// Internal to the nav folder: the only place Detour types meet ours.
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstdint>
#include <string>
#include <vector>

#include "loop/System.h"
#include "math/Vec.h"
#include "nav/NavAgent.h"
#include "nav/NavMesh.h"

namespace rt::nav_detail {

// Detour addresses at most this many tiles (14 bits of a polygon reference).
constexpr int kMaxTiles = 1 << 14;

struct TileBlob {
  int x = 0, y = 0;
  std::vector<unsigned char> data;
};

// Everything that makes a mesh: tile grid and tile data.
struct BakedMesh {
  float origin[3] = {0, 0, 0};
  float tileWorld = 0;  // tile side in metres
  int tilesX = 0, tilesZ = 0;
  std::vector<TileBlob> tiles;
};

bool Bake(const NavMeshGeometry& g, const NavMeshSettings& s, BakedMesh& out, std::string& error);
// The tile grid (origin, tile size, tile counts) this geometry and these
// settings bake to, without the tiles; false when nothing can be baked.
bool GridOf(const NavMeshGeometry& g, const NavMeshSettings& s, BakedMesh& out);
// A cache file is used only when everything in it adds up: its key, the grid
// it was baked on (which must equal `grid`), and every tile's layout.
bool LoadCache(const std::string& path, uint64_t key, const BakedMesh& grid, BakedMesh& out);
bool ParseCache(const std::vector<char>& bytes, uint64_t key, const BakedMesh& grid, BakedMesh& out);
// A Detour mesh holding the tiles, or nullptr when Detour refuses them.
dtNavMesh* CreateDetourMesh(const BakedMesh& baked, int* polygons = nullptr);
bool WriteCache(const std::string& path, uint64_t key, const BakedMesh& mesh);
uint64_t HashBytes(const void* data, size_t size, uint64_t h);

struct AgentSlot {
  NavAgent* owner = nullptr;
  bool live = false;
  int liveIndex = -1;
  int idx = -1;  // crowd agent, -1 while off the crowd

  bool hasDest = false;
  bool arrived = false;
  bool requestPending = false;  // destination waiting for the agent to join
  Vec3 requested{};             // destination on the mesh
  Vec3 asked{};                 // as given, for re-clamping on a new mesh
  dtPolyRef destRef = 0;
  Vec3 lastPos{};               // mesh position we last put the transform at

  float speed = 0, acceleration = 0, radius = 0, height = 0;  // as given to the crowd
};

class NavImpl : public System {
 public:
  NavImpl();
  ~NavImpl() override;

  void FrameUpdate(float dt, float unscaledDt) override;
  void Shutdown() override;

  // Mesh.
  bool Build(const NavMeshGeometry& g, const NavMeshSettings& s, bool useCache);
  void Clear();
  bool ready() const { return mesh_ != nullptr; }
  const NavMesh::BuildReport& report() const { return report_; }
  const NavMeshSettings& settings() const { return settings_; }
  uint64_t DataHash() const;
  bool Nearest(Vec3 p, const float* halfExtents, dtPolyRef& ref, Vec3& out) const;
  // Nearest point with a search box growing up to maxDistance.
  bool NearestWithin(Vec3 p, float maxDistance, dtPolyRef& ref, Vec3& out) const;
  bool Path(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const;

  // Agents.
  AgentSlot& SlotFor(NavAgent& a);
  void AgentEnabled(NavAgent& a);
  void AgentDisabled(NavAgent& a);
  void AgentDestroyed(NavAgent& a);
  bool SetDestination(NavAgent& a, Vec3 target);
  void SetStopped(NavAgent& a, bool stopped);
  void ResetPath(NavAgent& a);
  bool Warp(NavAgent& a, Vec3 p);
  const dtCrowdAgent* CrowdAgent(const NavAgent& a) const;
  float RemainingDistance(const NavAgent& a) const;
  bool PathPending(const NavAgent& a) const;
  Vec3 Destination(const NavAgent& a) const;

  size_t agentCount() const { return agents_.size(); }

 private:
  void Install(BakedMesh&& baked);
  void DropMesh();
  bool Join(AgentSlot& s, Vec3 at, float reach);
  void Leave(AgentSlot& s);
  void Request(AgentSlot& s);
  void Halt(AgentSlot& s);
  dtCrowdAgentParams Params(AgentSlot& s) const;

  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  dtCrowd* crowd_ = nullptr;
  dtQueryFilter filter_;
  BakedMesh baked_;
  NavMeshSettings settings_;
  NavMesh::BuildReport report_;
  std::vector<AgentSlot*> agents_;
  bool warnedFull_ = false;
};

NavImpl& Nav();

}  // namespace rt::nav_detail
