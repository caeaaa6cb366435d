/*
 * Keeps one navigation mesh with its query object and crowd, and moves agents' transforms over it.
 * A build takes the mesh from memory, a cache file or a fresh bake, and Install swaps it in and
 * puts the listed agents back on it. An agent's slot outlives any one mesh and keeps the
 * destination as asked, so it can be placed again. A frame reads the transforms, steps the crowd
 * and writes the results back, with lastPos telling the crowd's own moves from moves made
 * elsewhere.
 */
#include "nav/detail/NavImpl.h"

#include <DetourCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "core/SceneObject.h"
#include "log/Log.h"
#include "loop/Engine.h"
#include "math/MathUtil.h"
#include "math/Quat.h"

namespace rt::nav_detail {

namespace {

constexpr int kMaxAgents = 1024;
constexpr float kMaxAgentRadius = 2.0f;
constexpr int kQueryNodes = 8192;
constexpr float kArrive = 0.1f;  // closer than this to the end counts as there
// Queries and crowd accept only polygons carrying this bit, so baked polygons must have it set.
constexpr unsigned short kWalkFlag = 1;
constexpr float kJoinReach = 5.0f;   // an agent joins the mesh within this of where it stands
constexpr float kWarpReach = 100.0f;

Vec3 V(const float* p) { return {p[0], p[1], p[2]}; }

float Flat(Vec3 a, Vec3 b) {
  float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

// True while a requested target still waits for its path, not while the agent walks: a target that
// is valid, failed or unset gives false.
bool Moving(const dtCrowdAgent* ag) {
  return ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
         ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

NavImpl::NavImpl() {
  filter_.setIncludeFlags(kWalkFlag);
  filter_.setExcludeFlags(0);
  agents_.reserve(512);
}

NavImpl::~NavImpl() { DropMesh(); }

// Each pass removes the last list entry, which ends the loop, and takes agents off the crowd
// before DropMesh frees it.
void NavImpl::Shutdown() {
  while (!agents_.empty()) AgentDisabled(*agents_.back()->owner);
  DropMesh();
}

NavImpl& Nav() {
  static NavImpl* nav = [] {
    auto* n = new NavImpl();
    Engine::Get().AddSystem(n);
    return n;
  }();
  return *nav;
}

// ---- mesh ------------------------------------------------------------------

void NavImpl::DropMesh() {
  // Slot indices mean nothing once their crowd is gone. The crowd and query point to the mesh, so
  // the mesh is freed last.
  for (AgentSlot* s : agents_) s->idx = -1;
  if (crowd_) dtFreeCrowd(crowd_);
  if (query_) dtFreeNavMeshQuery(query_);
  if (mesh_) dtFreeNavMesh(mesh_);
  crowd_ = nullptr;
  query_ = nullptr;
  mesh_ = nullptr;
}

void NavImpl::Clear() {
  DropMesh();
  baked_ = BakedMesh{};
  report_ = NavMesh::BuildReport{};
}

// Takes over the baked data. On failure no mesh is left, which callers detect by testing mesh_,
// and agents stay listed but off the crowd.
void NavImpl::Install(BakedMesh&& baked) {
  DropMesh();
  baked_ = std::move(baked);
  int polys = 0;
  mesh_ = CreateDetourMesh(baked_, &polys);
  if (!mesh_) return;
  query_ = dtAllocNavMeshQuery();
  crowd_ = dtAllocCrowd();
  if (!query_ || dtStatusFailed(query_->init(mesh_, kQueryNodes)) || !crowd_ ||
      !crowd_->init(kMaxAgents, kMaxAgentRadius, mesh_)) {
    DropMesh();
    return;
  }
  dtObstacleAvoidanceParams oa = *crowd_->getObstacleAvoidanceParams(0);
  oa.velBias = 0.5f;
  oa.adaptiveDivs = 5;
  oa.adaptiveRings = 2;
  oa.adaptiveDepth = 2;
  crowd_->setObstacleAvoidanceParams(0, &oa);
  crowd_->getEditableFilter(0)->setIncludeFlags(kWalkFlag);
  report_.tiles = static_cast<int>(baked_.tiles.size());
  report_.polygons = polys;
  warnedFull_ = false;
  // Agents already enabled join the new mesh where they stand.
  for (AgentSlot* s : agents_) {
    // Transforms sit baseOffset above the mesh: y 1.5 with an offset of 0.5 is looked up at y 1.
    Join(*s, s->owner->transform().position() - Vec3{0, s->owner->baseOffset, 0}, kJoinReach);
    if (s->hasDest && !s->arrived) {
      // destRef belongs to the old mesh, so Request must place the asked point again.
      s->requestPending = true;
      Request(*s);
    }
  }
}

bool NavImpl::Build(const NavMeshGeometry& g, const NavMeshSettings& s, bool useCache) {
  const auto t0 = std::chrono::steady_clock::now();
  const uint64_t key = NavMesh::CacheKey(g, s);
  auto seconds = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  };
  if (mesh_ && report_.key == key) {
    report_.source = NavMesh::Source::Memory;
    report_.seconds = seconds();
    return true;
  }
  settings_ = s;
  std::string file;
  if (useCache) {
    std::string dir = NavMesh::CacheDirectory();
    if (!dir.empty()) {
      char name[40];
      std::snprintf(name, sizeof name, "navmesh-%016llx.bin", static_cast<unsigned long long>(key));
      file = (std::filesystem::path(dir) / name).string();
    }
  }
  BakedMesh baked;
  NavMesh::Source source = NavMesh::Source::Baked;
  BakedMesh grid;
  if (!file.empty() && GridOf(g, s, grid) && LoadCache(file, key, grid, baked)) {
    source = NavMesh::Source::Cache;
    Install(std::move(baked));
    if (!mesh_) source = NavMesh::Source::Baked;  // unusable after all: bake below
  }
  if (source == NavMesh::Source::Baked) {
    std::string error;
    if (!Bake(g, s, baked, error)) {
      Log::Warn("navigation: no mesh baked (" + error + ")");
      Clear();
      return false;
    }
    // Written before Install, which moves the tiles out of baked. A failed write is only logged;
    // the mesh is still used.
    if (!file.empty() && !WriteCache(file, key, baked)) Log::Warn("navigation: cannot write cache " + file);
    Install(std::move(baked));
    if (!mesh_) {
      Log::Error("navigation: baked mesh could not be loaded");
      Clear();
      return false;
    }
  }
  report_.source = source;
  report_.key = key;
  report_.cacheFile = file;
  report_.seconds = seconds();
  return true;
}

uint64_t NavImpl::DataHash() const {
  uint64_t h = 14695981039346656037ull;
  for (const TileBlob& t : baked_.tiles) h = HashBytes(t.data.data(), t.data.size(), h);
  return h;
}

bool NavImpl::Nearest(Vec3 p, const float* half, dtPolyRef& ref, Vec3& out) const {
  if (!query_) return false;
  float pos[3] = {p.x, p.y, p.z}, nearest[3];
  ref = 0;
  // findNearestPoly can succeed and still find nothing, leaving ref at 0, so both are tested; out
  // is written only on a hit.
  if (dtStatusFailed(query_->findNearestPoly(pos, half, &filter_, &ref, nearest)) || !ref) return false;
  out = V(nearest);
  return true;
}

bool NavImpl::NearestWithin(Vec3 p, float maxDistance, dtPolyRef& ref, Vec3& out) const {
  // Small boxes first: cheap, and right for points near the surface.
  for (float r = 2.0f;; r *= 8.0f) {
    // The half-width grows eightfold and is capped: for 50 the boxes are 2, 16 and 50, with at
    // least 4 in height.
    const float e = std::min(r, maxDistance);
    const float half[3] = {e, std::max(e, 4.0f), e};
    // The first box with a hit settles it. A box corner lies farther off than maxDistance (about
    // 8.7 for a cube of 5), hence the test; ref and out are already overwritten when it fails.
    if (Nearest(p, half, ref, out)) return Distance(p, out) <= maxDistance;
    if (e >= maxDistance) return false;
  }
}

bool NavImpl::Path(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const {
  corners.clear();
  dtPolyRef a, b;
  Vec3 pa, pb;
  if (!NearestWithin(from, 50, a, pa) || !NearestWithin(to, 1e4f, b, pb)) return false;
  constexpr int kMaxPolys = 2048;
  std::vector<dtPolyRef> polys(kMaxPolys);
  int n = 0;
  float fa[3] = {pa.x, pa.y, pa.z}, fb[3] = {pb.x, pb.y, pb.z};
  if (dtStatusFailed(query_->findPath(a, b, fa, fb, &filter_, polys.data(), &n, kMaxPolys)) || n == 0) return false;
  float end[3] = {fb[0], fb[1], fb[2]};
  // findPath also succeeds when the goal cannot be reached, and the list then ends at another
  // polygon; the goal is moved onto that one.
  if (polys[static_cast<size_t>(n - 1)] != b) query_->closestPointOnPoly(polys[static_cast<size_t>(n - 1)], fb, end, nullptr);
  std::vector<float> pts(static_cast<size_t>(kMaxPolys) * 3);
  int np = 0;
  query_->findStraightPath(fa, end, polys.data(), n, pts.data(), nullptr, nullptr, &np, kMaxPolys);
  for (int i = 0; i < np; ++i) corners.push_back(V(&pts[static_cast<size_t>(i) * 3]));
  return !corners.empty();
}

// ---- agents ----------------------------------------------------------------

AgentSlot& NavImpl::SlotFor(NavAgent& a) {
  // Made on first use, so a destination can be set before the agent is enabled; AgentDestroyed
  // frees it.
  if (!a.slot_) {
    a.slot_ = new AgentSlot();
    a.slot_->owner = &a;
  }
  return *a.slot_;
}

dtCrowdAgentParams NavImpl::Params(AgentSlot& s) const {
  NavAgent& a = *s.owner;
  // The raw fields are recorded, not the clamped ones: FrameUpdate compares them with the agent,
  // and a radius of 0 kept as 0.05 would look edited every frame.
  s.speed = a.speed;
  s.acceleration = a.acceleration;
  s.radius = a.radius;
  s.height = a.height;
  dtCrowdAgentParams p{};
  p.radius = std::max(a.radius, 0.05f);
  p.height = std::max(a.height, 0.1f);
  p.maxAcceleration = std::max(a.acceleration, 0.0f);
  p.maxSpeed = std::max(a.speed, 0.0f);
  p.collisionQueryRange = p.radius * 12.0f;
  p.pathOptimizationRange = p.radius * 30.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  p.obstacleAvoidanceType = 0;
  p.separationWeight = 2.0f;
  p.queryFilterType = 0;
  p.userData = &s;
  return p;
}

bool NavImpl::Join(AgentSlot& s, Vec3 at, float reach) {
  // Leaving first means a failed join ends off the crowd, never on an old index; FrameUpdate then
  // tries again for enabled agents.
  Leave(s);
  if (!crowd_) return false;
  dtPolyRef ref;
  Vec3 p;
  if (!NearestWithin(at, reach, ref, p)) return false;
  dtCrowdAgentParams params = Params(s);
  float pos[3] = {p.x, p.y, p.z};
  s.idx = crowd_->addAgent(pos, &params);
  if (s.idx < 0) {
    if (!warnedFull_) Log::Warn("navigation: too many agents");
    warnedFull_ = true;
    return false;
  }
  s.lastPos = p;
  return true;
}

void NavImpl::Leave(AgentSlot& s) {
  if (crowd_ && s.idx >= 0) crowd_->removeAgent(s.idx);
  s.idx = -1;
}

void NavImpl::Halt(AgentSlot& s) {
  if (!crowd_ || s.idx < 0) return;
  crowd_->resetMoveTarget(s.idx);
  dtCrowdAgent* ag = crowd_->getEditableAgent(s.idx);
  // resetMoveTarget drops only the target, so the velocities are zeroed as well to stop the agent
  // at once instead of letting it brake.
  dtVset(ag->vel, 0, 0, 0);
  dtVset(ag->dvel, 0, 0, 0);
  dtVset(ag->nvel, 0, 0, 0);
}

void NavImpl::Request(AgentSlot& s) {
  if (!s.hasDest || s.arrived || s.owner->isStopped() || !crowd_ || s.idx < 0) return;
  if (s.requestPending) {
    // Asked before the mesh or the agent was there: place it now.
    dtPolyRef ref;
    Vec3 p;
    // On failure requestPending stays set, so a later Request can try again.
    if (!NearestWithin(s.asked, 1e4f, ref, p)) return;
    s.destRef = ref;
    s.requested = p;
    s.requestPending = false;
  }
  float pos[3] = {s.requested.x, s.requested.y, s.requested.z};
  crowd_->requestMoveTarget(s.idx, s.destRef, pos);
}

void NavImpl::AgentEnabled(NavAgent& a) {
  AgentSlot& s = SlotFor(a);
  if (s.live) return;
  s.live = true;
  s.liveIndex = static_cast<int>(agents_.size());
  agents_.push_back(&s);
  s.arrived = false;
  if (Join(s, a.transform().position() - Vec3{0, a.baseOffset, 0}, kJoinReach)) Request(s);
}

void NavImpl::AgentDisabled(NavAgent& a) {
  AgentSlot* s = a.slot_;
  if (!s || !s->live) return;
  Leave(*s);
  s->live = false;
  int i = s->liveIndex;
  // The last entry fills the gap: removing index 1 from A, B, C leaves A, C with C at index 1.
  // liveIndex is cleared last because s may itself be that entry.
  agents_[static_cast<size_t>(i)] = agents_.back();
  agents_[static_cast<size_t>(i)]->liveIndex = i;
  agents_.pop_back();
  s->liveIndex = -1;
}

void NavImpl::AgentDestroyed(NavAgent& a) {
  AgentDisabled(a);
  delete a.slot_;
  a.slot_ = nullptr;
}

bool NavImpl::SetDestination(NavAgent& a, Vec3 target) {
  AgentSlot& s = SlotFor(a);
  s.asked = target;
  s.hasDest = true;
  s.arrived = false;
  // False here still keeps the destination, to be placed once a mesh and the agent are there; the
  // false below drops it.
  if (!query_) {
    s.requestPending = true;
    s.requested = target;
    return false;
  }
  dtPolyRef ref;
  Vec3 p;
  if (!NearestWithin(target, 1e4f, ref, p)) {
    s.hasDest = false;
    return false;
  }
  s.destRef = ref;
  s.requested = p;
  s.requestPending = false;
  Request(s);
  return true;
}

void NavImpl::SetStopped(NavAgent& a, bool stopped) {
  AgentSlot* s = a.slot_;
  if (!s) return;
  // Keeps the destination, unlike ResetPath. When resuming, the agent's own isStopped() must
  // already be false or Request returns early.
  if (stopped) Halt(*s);
  else Request(*s);
}

void NavImpl::ResetPath(NavAgent& a) {
  AgentSlot* s = a.slot_;
  if (!s) return;
  s->hasDest = false;
  s->requestPending = false;
  Halt(*s);
}

bool NavImpl::Warp(NavAgent& a, Vec3 p) {
  AgentSlot& s = SlotFor(a);
  // The destination is dropped even if the warp fails, and a failed Join also leaves the agent off
  // the crowd.
  s.hasDest = false;
  s.requestPending = false;
  if (!s.live || !Join(s, p, kWarpReach)) return false;
  a.transform().SetPosition(s.lastPos + Vec3{0, a.baseOffset, 0});
  return true;
}

const dtCrowdAgent* NavImpl::CrowdAgent(const NavAgent& a) const {
  if (!crowd_ || !a.slot_ || a.slot_->idx < 0) return nullptr;
  return crowd_->getAgent(a.slot_->idx);
}

bool NavImpl::PathPending(const NavAgent& a) const {
  const AgentSlot* s = a.slot_;
  if (!s || !s->hasDest || s->arrived || a.isStopped()) return false;
  if (s->requestPending) return true;
  const dtCrowdAgent* ag = CrowdAgent(a);
  return ag ? Moving(ag) : true;
}

Vec3 NavImpl::Destination(const NavAgent& a) const {
  const AgentSlot* s = a.slot_;
  if (!s || !s->hasDest) return a.transform().position();
  const dtCrowdAgent* ag = CrowdAgent(a);
  if (ag && ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->partial) return V(ag->corridor.getTarget());
  return s->requested;
}

float NavImpl::RemainingDistance(const NavAgent& a) const {
  const AgentSlot* s = a.slot_;
  if (!s || !s->hasDest) return 0;
  const dtCrowdAgent* ag = CrowdAgent(a);
  if (!ag) return Distance(a.transform().position(), s->requested);
  Vec3 pos = V(ag->npos);
  if (ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->ncorners == 0) return Distance(pos, Destination(a));
  float d = 0;
  Vec3 prev = pos;
  for (int i = 0; i < ag->ncorners; ++i) {
    Vec3 c = V(&ag->cornerVerts[i * 3]);
    d += Distance(prev, c);
    prev = c;
  }
  // The crowd lists only the next few corners. If the last is not the end, a straight line covers
  // the rest: legs of 3 and 4 plus 10 to the target give 17, too low when bends follow.
  if (!(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) d += Distance(prev, V(ag->corridor.getTarget()));
  return d;
}

void NavImpl::FrameUpdate(float dt, float) {
  if (!crowd_ || !(dt > 0)) return;
  for (size_t i = 0; i < agents_.size(); ++i) {
    AgentSlot& s = *agents_[i];
    NavAgent& a = *s.owner;
    Vec3 at = a.transform().position() - Vec3{0, a.baseOffset, 0};
    if (s.idx < 0) {
      if (Join(s, at, kJoinReach)) {
        s.requestPending = s.requestPending || s.hasDest;
        Request(s);
      }
      continue;
    }
    // Squared, so the limit is 0.01: a shift of 0.02 gives 0.0004 and rejoins, one of 0.005 is
    // ignored.
    if ((at - s.lastPos).SqrLength() > 1e-4f) {
      // Placed by game code: carry on from there.
      if (Join(s, at, kJoinReach) && s.hasDest && !s.arrived) Request(s);
      continue;
    }
    if (s.speed != a.speed || s.acceleration != a.acceleration || s.radius != a.radius || s.height != a.height) {
      dtCrowdAgentParams p = Params(s);
      crowd_->updateAgentParameters(s.idx, &p);
    }
  }

  crowd_->update(dt, nullptr);

  for (size_t i = 0; i < agents_.size(); ++i) {
    AgentSlot& s = *agents_[i];
    if (s.idx < 0) continue;
    NavAgent& a = *s.owner;
    const dtCrowdAgent* ag = crowd_->getAgent(s.idx);
    Vec3 np = V(ag->npos);
    Transform& t = a.transform();
    if (!(np == s.lastPos)) {
      t.SetPosition(np + Vec3{0, a.baseOffset, 0});
      // Read back rather than set to np, so rounding in the transform does not look like an
      // outside move next frame.
      s.lastPos = t.position() - Vec3{0, a.baseOffset, 0};
    }
    // Height is dropped so the agent turns without pitching; at a speed of 0.1 or less it keeps
    // its heading.
    Vec3 v{ag->vel[0], 0, ag->vel[2]};
    if (a.updateRotation && v.SqrLength() > 0.01f) {
      Quat want = Quat::LookRotation(v, Vec3::Up());
      t.SetRotation(RotateTowards(t.rotation(), want, a.angularSpeed * dt));
    }
    if (s.hasDest && !s.arrived && !a.isStopped() && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
      const float reach = std::max(a.stoppingDistance, kArrive);
      // The height test keeps an agent of height 2 from arriving at a target 3 above it on another
      // floor.
      const bool there = Flat(np, V(ag->targetPos)) <= reach && std::fabs(np.y - ag->targetPos[1]) < a.height;
      // A partial path cannot reach the target, so standing at the corridor's end on its last
      // polygon counts as arrival.
      const bool deadEnd = ag->partial && ag->corridor.getPathCount() <= 1 && Flat(np, V(ag->corridor.getTarget())) <= kArrive;
      if (there || deadEnd) {
        // hasDest stays set, so Destination still answers, while arrived keeps Request from
        // sending the agent off again.
        s.arrived = true;
        Halt(s);
      }
    }
  }
}

}  // namespace rt::nav_detail
