#pragma once
// Reusable objects of a few fixed kinds: switched on and off instead of being
// created and destroyed. One pooler per scene, reached through Instance.
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Object.h"
#include "math/Quat.h"
#include "math/Vec.h"

namespace rt {
class SceneObject;
class Transform;
}  // namespace rt

namespace game {

enum class objTypes {
  Mark = 0,
  BloodParticle = 1,
  ButterFlies = 2,
  Jugnoo = 3,
  Rabbits = 4,
  CoinSag = 5,
  None = 6,
};

const char* objTypesName(objTypes t);

// One pool entry per kind.
struct obj {
  objTypes objType = objTypes::None;  // a label for the author; lookups never read it
  std::string Prefab;                 // template name
  std::vector<rt::Ref<rt::SceneObject>> FreeObjs;  // inactive, oldest first
  std::vector<rt::Ref<rt::SceneObject>> UsedObjs;  // handed out, in order

  // The next object to hand out (a new copy when none is free), moved to UsedObjs.
  rt::SceneObject* UseObj();
  // A new inactive copy of Prefab at the scene root, appended to FreeObjs.
  rt::SceneObject* SpawnNewObj();
  // Moves GO from UsedObjs to FreeObjs (switched off); false when GO is not in use here.
  bool FreeObj(rt::SceneObject* GO);
};

class Velto_ObjectPooler : public rt::Behaviour {
 public:
  std::vector<obj> Objects;  // indexed by objTypes
  static Velto_ObjectPooler* Instance;

  // Makes inactive copies ahead until `count` objects of kind s exist, so
  // what play asks for later is not built in the middle of a level.
  void Warm(objTypes s, int count);

  // Hands out an object of kind s under parent (scene root when null), active,
  // at the given local pose. Null (with an error line) for a kind without entry.
  rt::SceneObject* SpawnFromPool(objTypes s, rt::Vec3 Localpos, rt::Quat Localrot, rt::Transform* parent);
  // Takes GO back under the pooler; an object not in use under kind s stays as it is.
  void FreeObj(objTypes s, rt::SceneObject* GO);

  void OnCreate() override;
  void OnDestroy() override;
  void Describe(rt::Json& out) const override;
};

}  // namespace game
