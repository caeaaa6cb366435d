/*
 * Keeps a camera in the shared list while it is enabled and tells whether a sequence plays it.
 * Enabling takes a fresh stamp, requests a snap and seeds the pose from the transform, so pose()
 * is usable before the first update.
 */
#include "camera/CameraBase.h"

#include <algorithm>

#include "camera/CameraRegistry.h"
#include "camera/SequenceCamera.h"
#include "core/SceneObject.h"

namespace rt {

bool CameraBase::IsManaged() const {
  // The walk starts at the parent, so a sequence camera does not count itself; a sequence at any
  // depth above does.
  for (const SceneObject* p = gameObject().parentObject(); p; p = p->parentObject())
    if (p->GetComponent<SequenceCamera>()) return true;
  return false;
}

void CameraBase::OnEnable() {
  camera::detail::EnsureSystem();
  stamp_ = camera::detail::NextStamp();
  snap_ = true;
  pose_.position = transform().position();
  pose_.rotation = transform().rotation();
  auto& list = camera::detail::Cameras();
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void CameraBase::OnDisable() { std::erase(camera::detail::Cameras(), this); }
void CameraBase::OnDestroy() { std::erase(camera::detail::Cameras(), this); }

void CameraBase::Describe(Json& out) const {
  out["priority"] = priority;
  out["position"] = {pose_.position.x, pose_.position.y, pose_.position.z};
  const Vec3 e = pose_.rotation.EulerAngles();
  out["rotation"] = {e.x, e.y, e.z};
  out["fieldOfView"] = pose_.fieldOfView;
}

}  // namespace rt
