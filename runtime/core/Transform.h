/*
 * Holds a local pose and the links of the hierarchy; world values are computed from them on
 * request. The inline helpers build on rotation(), SetPosition and SetRotation, so they follow the
 * parent chain as well. The links are plain pointers that own nothing: each transform belongs to
 * its scene object's component list.
 */
#pragma once
// Position, rotation and scale in a parent-child hierarchy.
#include <vector>

#include "core/Component.h"
#include "math/Quat.h"
#include "math/Vec.h"

namespace rt {

class Transform : public Component {
 public:
  Vec3 localPosition() const { return localPos_; }
  Quat localRotation() const { return localRot_; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p) { localPos_ = p; }
  // Normalised on the way in, because the world maths multiplies and inverts rotations and expects
  // unit length.
  void SetLocalRotation(Quat q) { localRot_ = q.Normalized(); }
  void SetLocalScale(Vec3 s) { localScale_ = s; }
  Vec3 localEulerAngles() const { return localRot_.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 e) { localRot_ = Quat::Euler(e); }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  void SetPosition(Vec3 p);
  void SetRotation(Quat q);
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
  // The order does not matter, as each setter depends on the parent's pose and not on the other
  // value.
  void SetPositionAndRotation(Vec3 p, Quat q) { SetPosition(p); SetRotation(q); }

  Vec3 forward() const { return rotation() * Vec3::Forward(); }
  Vec3 right() const { return rotation() * Vec3::Right(); }
  Vec3 up() const { return rotation() * Vec3::Up(); }
  void SetForward(Vec3 f) { SetRotation(Quat::LookRotation(f, Vec3::Up())); }

  // By default delta is along this transform's own axes; it is rotated but not scaled.
  void Translate(Vec3 delta, bool worldSpace = false);
  void Rotate(Vec3 eulerDeg, bool worldSpace = false);
  void LookAt(Vec3 target, Vec3 up = Vec3::Up());
  void LookAt(const Transform& target, Vec3 up = Vec3::Up()) { LookAt(target.position(), up); }

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  // Directions are only rotated, so unlike TransformPoint neither position nor scale affects them.
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return rotation().Inverse() * world; }

  Transform* parent() const { return parent_; }
  // Re-parents; with worldPositionStays the world pose is kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  // Room for children ahead (a pool whose objects come and go).
  void ReserveChildren(size_t count) { children_.reserve(count); }
  // An index out of range throws; -1 becomes a huge size_t and throws too.
  Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
  Transform* Find(std::string_view childName) const;  // direct children, or a/b/c path
  Transform* root();
  bool IsChildOf(const Transform& other) const;
  int GetSiblingIndex() const;
  void SetAsLastSibling();

  void Describe(Json& out) const override;

 private:
  friend class SceneObject;
  friend class Engine;
  Vec3 localPos_{};
  Quat localRot_{};
  Vec3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  // The order here is the sibling order. It must agree with each child's parent_, so changes go
  // through SetParent.
  std::vector<Transform*> children_;
};

}  // namespace rt
