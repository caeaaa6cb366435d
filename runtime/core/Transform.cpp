/*
 * Works out world poses by recursing up the parent chain. Nothing is cached, so a read costs more
 * the deeper the transform sits, and a moved parent shows in its children at once. World setters
 * convert into the parent's space and store local values only. SetParent keeps both sides of the
 * link in step and passes any change of activity to the scene object.
 */
#include "core/Transform.h"

#include <algorithm>

#include "core/SceneObject.h"

namespace rt {

Vec3 Transform::position() const {
  if (!parent_) return localPos_;
  return parent_->TransformPoint(localPos_);
}

Quat Transform::rotation() const {
  if (!parent_) return localRot_;
  return parent_->rotation() * localRot_;
}

Vec3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  return Scale(parent_->lossyScale(), localScale_);
}

void Transform::SetPosition(Vec3 p) {
  localPos_ = parent_ ? parent_->InverseTransformPoint(p) : p;
}

void Transform::SetRotation(Quat q) {
  q = q.Normalized();
  // Taking out the parent's rotation here lets rotation() multiply it back in and arrive at q.
  localRot_ = parent_ ? (parent_->rotation().Inverse() * q).Normalized() : q;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  // Scale, then rotate, then offset. Unrotated at (10,0,0) with scale 2, local (1,0,0) becomes
  // (12,0,0).
  Vec3 p = rotation() * Scale(lossyScale(), local);
  return position() + p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Vec3 d = rotation().Inverse() * (world - position());
  Vec3 s = lossyScale();
  // Undoes TransformPoint in reverse: (12,0,0) in that example gives (2,0,0), then (1,0,0). An
  // axis with zero scale yields 0 instead of a division by zero.
  return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, s.z != 0 ? d.z / s.z : 0};
}

void Transform::Translate(Vec3 delta, bool worldSpace) {
  SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(Vec3 e, bool worldSpace) {
  Quat r = Quat::Euler(e);
  // A world turn multiplies on the left, a local turn on the right.
  if (worldSpace) SetRotation(r * rotation());
  else localRot_ = (localRot_ * r).Normalized();
}

void Transform::LookAt(Vec3 target, Vec3 up) {
  Vec3 d = target - position();
  // A target closer than about 0.000001 units gives no usable direction, so the rotation is kept.
  if (d.SqrLength() < 1e-12f) return;
  SetRotation(Quat::LookRotation(d, up));
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
  if (p == parent_ || p == this) return;
  if (p && p->IsChildOf(*this)) return;  // would make a cycle
  // Pose and activity depend on parent_, so they are read before the link changes.
  Vec3 wp = position();
  Quat wr = rotation();
  bool wasActive = gameObject().activeInHierarchy();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = p;
  if (p) {
    p->children_.push_back(this);
    if (p->gameObject().scene() != gameObject().scene()) gameObject().SetScene(p->gameObject().scene());
  }
  if (worldPositionStays) {
    // Only position and rotation are restored; the local scale stays, so the world scale can
    // change under a scaled parent.
    SetPosition(wp);
    SetRotation(wr);
  }
  SceneObject& go = gameObject();
  bool nowActive = go.activeInHierarchy();
  if (go.born() && wasActive != nowActive) go.Propagate(nowActive);
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    // For "a/b" the first pass matches "a" among the children and the second matches "b" below it.
    // The first sibling with the name wins, and an empty path returns this transform.
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->gameObject().name == part) { next = c; break; }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetAsLastSibling() {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  sib.push_back(this);
}

void Transform::Describe(Json& out) const {
  Vec3 p = position();
  Vec3 e = eulerAngles();
  out["position"] = {p.x, p.y, p.z};
  out["rotation"] = {e.x, e.y, e.z};
  // This is the local scale, unlike the world position and rotation above, and it is left out when
  // it is one on each axis.
  if (!(localScale_ == Vec3::One())) out["scale"] = {localScale_.x, localScale_.y, localScale_.z};
}

}  // namespace rt
