#pragma once
// Internal to the physics folder: the only place Bullet types meet ours.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/Object.h"
#include "math/Quat.h"
#include "math/Vec.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "physics/RigidBody.h"

namespace rt::physics_detail {

// Broadphase groups. A contact needs a body on at least one side.
enum Group : int {
  kStaticSolid = 1 << 6,
  kStaticTrigger = 1 << 7,
  kBodySolid = 1 << 8,
  kBodyTrigger = 1 << 9,
  kBodyGroups = kBodySolid | kBodyTrigger,
  kAllGroups = kStaticSolid | kStaticTrigger | kBodySolid | kBodyTrigger,
};

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

struct BodySlot;

struct ColliderSlot {
  Collider* owner = nullptr;
  uint32_t id = 0;  // creation order, for a stable contact order
  bool live = false;     // between OnEnable and OnDisable
  bool queued = false;   // waiting in the dirty list
  bool inWorld = false;
  int liveIndex = -1;

  // What the shape was built from.
  bool built = false;
  ColliderShapeKey key;
  Vec3 scale{1, 1, 1};
  bool hullForced = false;  // mesh on a moving body
  // Declared so the shape goes before the data it points into.
  std::vector<float> heightData;
  std::vector<btScalar> meshVerts;
  std::vector<int> meshIndices;
  std::unique_ptr<btTriangleIndexVertexArray> meshData;
  std::unique_ptr<btCollisionShape> shape;
  float volume = 1.0f;  // for the body's centre of mass

  // Own collision object: static colliders and triggers.
  std::unique_ptr<btCollisionObject> object;
  Vec3 pos{};
  Quat rot{};
  int group = 0;

  BodySlot* body = nullptr;       // solid member of this body's compound
  int child = -1;                 // index in that compound
  RigidBody* attached = nullptr;  // body of a member or a body trigger
};

struct BodySlot {
  RigidBody* owner = nullptr;
  uint32_t id = 0;
  bool live = false;
  bool queued = false;
  int liveIndex = -1;

  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<ColliderSlot*> members;  // in compound child order
  btVector3 com{0, 0, 0};              // centre of mass in the object's frame

  Vec3 lastPos{};  // the transform's pose after our last write or read
  Quat lastRot{};
  bool hasMovePos = false, hasMoveRot = false;
  Vec3 movePos{};
  Quat moveRot{};
};

struct TriggerPair {
  uint64_t key = 0;
  ColliderSlot* a = nullptr;
  ColliderSlot* b = nullptr;
  bool operator<(const TriggerPair& o) const { return key < o.key; }
};

struct TriggerEvent {
  Ref<Collider> a, b;
  bool enter = false;
};

// One collider a ray passed through, nearest point first (scratch of RaycastAll).
struct RayHit {
  float fraction;
  btVector3 normal;
  ColliderSlot* slot;
};

class WorldImpl {
 public:
  WorldImpl();
  ~WorldImpl();

  // From the components.
  void ColliderEnabled(Collider& c);
  void ColliderDisabled(Collider& c);
  void ColliderDestroyed(Collider& c);
  void ColliderRefresh(Collider& c);
  void BodyEnabled(RigidBody& b);
  void BodyDisabled(RigidBody& b);
  void BodyDestroyed(RigidBody& b);
  btRigidBody* BulletBody(const RigidBody& b) const;
  BodySlot* SlotForBody(RigidBody& b) { return &SlotFor(b); }
  void ApplyBodySettings(BodySlot& s);

  // Joins pending colliders and rebuilds pending bodies.
  void Flush();
  // Re-reads transforms: moved colliders, teleported bodies.
  void SyncPoses(float dt);
  void Step(float dt);
  void Clear();

  // Queries.
  bool Raycast(Vec3 origin, Vec3 dir, float maxDistance, RaycastHit* hit, int layerMask);
  int RaycastAll(Vec3 origin, Vec3 dir, float maxDistance, std::vector<RaycastHit>& out, int layerMask);
  // groups: the k*Solid / k*Trigger bits to test.
  int OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& out, int groups, int layerMask);
  int TriggerBounds(const Bounds& box, std::vector<Bounds>& out, int layerMask);
  // The collider behind a Bullet object (and compound child index).
  ColliderSlot* SlotOf(const btCollisionObject* obj, int child) const;
  Bounds BoundsOf(const ColliderSlot& s) const;

  size_t colliderCount() const { return liveColliders_.size(); }
  size_t bodyCount() const { return liveBodies_.size(); }
  size_t pairCount() const { return pairs_.size(); }
  uint64_t steps() const { return steps_; }

 private:
  ColliderSlot& SlotFor(Collider& c);
  BodySlot& SlotFor(RigidBody& b);
  void Queue(ColliderSlot& s);
  void Queue(BodySlot& s);
  void Detach(ColliderSlot& s);       // out of Bullet, out of its body
  void Resolve(ColliderSlot& s);      // into Bullet, static, trigger or member
  void RebuildBody(BodySlot& s);
  void RemoveBody(BodySlot& s);
  bool BuildShape(ColliderSlot& s, bool forHull);
  void PlaceObject(ColliderSlot& s);  // object pose from s.pos / s.rot
  void PurgePairs(const ColliderSlot& s);
  void WriteBack();
  void GatherPairs();
  void Deliver();

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;

  std::vector<ColliderSlot*> liveColliders_;
  std::vector<BodySlot*> liveBodies_;
  std::vector<ColliderSlot*> dirtyColliders_;
  std::vector<BodySlot*> dirtyBodies_;
  std::vector<TriggerPair> pairs_, current_;
  std::vector<TriggerEvent> events_;
  std::vector<Collider*> scratchColliders_;
  std::vector<RayHit> rayHits_;  // kept between casts: cameras cast every frame
  uint32_t nextId_ = 1;
  uint64_t steps_ = 0;
  Vec3 gravity_{};
  bool delivering_ = false;
};

WorldImpl& World();

}  // namespace rt::physics_detail
