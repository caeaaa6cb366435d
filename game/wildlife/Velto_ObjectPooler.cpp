/*
 * Keeps a free list and a used list for each kind and moves objects between them. SpawnFromPool
 * takes the oldest free object, builds one only if none is left, then parents, activates and
 * places it; FreeObj sends it back to the end of the free list. A kind's numeric value is its
 * index in Objects, so the entries must follow the enum's order.
 */
#include "wildlife/Velto_ObjectPooler.h"

#include <algorithm>
#include <string>

#include "core/SceneObject.h"
#include "core/World.h"
#include "log/Log.h"

namespace game {

Velto_ObjectPooler* Velto_ObjectPooler::Instance = nullptr;

const char* objTypesName(objTypes t) {
  switch (t) {
    case objTypes::Mark: return "Mark";
    case objTypes::BloodParticle: return "BloodParticle";
    case objTypes::ButterFlies: return "ButterFlies";
    case objTypes::Jugnoo: return "Jugnoo";
    case objTypes::Rabbits: return "Rabbits";
    case objTypes::CoinSag: return "CoinSag";
    case objTypes::None: break;
  }
  return "None";
}

// When the template cannot be instantiated neither list changes, and the null return tells UseObj
// and Warm to give up.
rt::SceneObject* obj::SpawnNewObj() {
  rt::SceneObject* copy = rt::Instantiate(Prefab);
  if (!copy) return nullptr;
  copy->SetActive(false);
  FreeObjs.emplace_back(copy);
  return copy;
}

rt::SceneObject* obj::UseObj() {
  // Objects destroyed behind the pool's back (their parent went away) are dropped.
  while (!FreeObjs.empty() && !FreeObjs.front()) FreeObjs.erase(FreeObjs.begin());
  // A new copy lands in the empty free list, so front() below is valid whether the object is old
  // or new.
  if (FreeObjs.empty() && !SpawnNewObj()) return nullptr;
  rt::SceneObject* taken = FreeObjs.front().get();
  FreeObjs.erase(FreeObjs.begin());
  UsedObjs.emplace_back(taken);
  return taken;
}

// Searching only the used list means an object given back twice is refused the second time and
// never stands in FreeObjs twice.
bool obj::FreeObj(rt::SceneObject* GO) {
  for (auto it = UsedObjs.begin(); it != UsedObjs.end(); ++it) {
    if (it->get() != GO) continue;
    GO->SetActive(false);
    UsedObjs.erase(it);
    FreeObjs.emplace_back(GO);
    return true;
  }
  return false;
}

void Velto_ObjectPooler::OnCreate() {
  Instance = this;
  transform().ReserveChildren(128);  // freed objects wait here
}

void Velto_ObjectPooler::OnDestroy() {
  // A newer pooler may have taken over Instance; destroying the older one must not clear it.
  if (Instance == this) Instance = nullptr;
}

rt::SceneObject* Velto_ObjectPooler::SpawnFromPool(objTypes s, rt::Vec3 Localpos, rt::Quat Localrot,
                                                   rt::Transform* parent) {
  auto k = static_cast<size_t>(s);
  if (s == objTypes::None || k >= Objects.size()) {
    rt::Log::Error(std::string("Velto_ObjectPooler: no pool entry for kind ") + objTypesName(s));
    return nullptr;
  }
  rt::SceneObject* o = Objects[k].UseObj();
  if (!o) {
    rt::Log::Error(std::string("Velto_ObjectPooler: cannot make a ") + objTypesName(s) + " from template \"" +
                   Objects[k].Prefab + "\"");
    return nullptr;
  }
  // The parent comes first because the local pose set below is relative to it.
  o->transform().SetParent(parent, true);
  o->SetActive(true);
  o->transform().SetLocalPosition(Localpos);
  o->transform().SetLocalRotation(Localrot);
  return o;
}

void Velto_ObjectPooler::Warm(objTypes s, int count) {
  auto k = static_cast<size_t>(s);
  if (s == objTypes::None || k >= Objects.size()) return;
  obj& e = Objects[k];
  // A negative count cast straight to size_t would become a huge reservation, hence the clamp to
  // 0.
  e.FreeObjs.reserve(static_cast<size_t>(std::max(count, 0)));
  e.UsedObjs.reserve(static_cast<size_t>(std::max(count, 0)));
  auto live = [](const std::vector<rt::Ref<rt::SceneObject>>& v) {
    return static_cast<int>(std::count_if(v.begin(), v.end(), [](auto& r) { return bool(r); }));
  };
  // Destroyed objects do not count: with count 5, two live free and one live used, two copies are
  // added. The first failed copy ends the loop.
  for (int have = live(e.FreeObjs) + live(e.UsedObjs); have < count; ++have)
    if (!e.SpawnNewObj()) return;
}

void Velto_ObjectPooler::FreeObj(objTypes s, rt::SceneObject* GO) {
  if (!GO) return;
  GO->transform().SetParent(&transform(), true);
  auto k = static_cast<size_t>(s);
  if (s == objTypes::None || k >= Objects.size()) return;
  Objects[k].FreeObj(GO);
}

void Velto_ObjectPooler::Describe(rt::Json& out) const {
  out = rt::Json::array();
  for (const auto& e : Objects) {
    // References whose object is gone are left out, so the figures can be lower than the list
    // sizes.
    size_t used = std::count_if(e.UsedObjs.begin(), e.UsedObjs.end(), [](auto& r) { return bool(r); });
    size_t free = std::count_if(e.FreeObjs.begin(), e.FreeObjs.end(), [](auto& r) { return bool(r); });
    out.push_back({{"objType", objTypesName(e.objType)}, {"Prefab", e.Prefab}, {"free", free}, {"used", used}});
  }
}

}  // namespace game
