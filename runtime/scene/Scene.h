#pragma once
// A scene owns its objects. Only the active scene and the kept-alive scene
// run; a scene being loaded stays dormant until the switch.
#include <memory>
#include <string>
#include <vector>

namespace rt {

class SceneObject;

class Scene {
 public:
  Scene(int index, std::string name) : index_(index), name_(std::move(name)) { objects_.reserve(256); }
  ~Scene();

  int index() const { return index_; }
  const std::string& name() const { return name_; }
  bool live() const { return live_; }

  const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
  void Roots(std::vector<SceneObject*>& out) const;

  // Ownership plumbing for SceneObject and the engine.
  SceneObject* Adopt(std::unique_ptr<SceneObject> obj);
  std::unique_ptr<SceneObject> Release(SceneObject* obj);
  void SetLive(bool on) { live_ = on; }

 private:
  int index_;
  std::string name_;
  bool live_ = false;
  std::vector<std::unique_ptr<SceneObject>> objects_;
};

}  // namespace rt
