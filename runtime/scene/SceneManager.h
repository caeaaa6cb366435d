#pragma once
// Scenes by index, background loading with progress, objects kept alive
// across loads.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "scene/Scene.h"

namespace rt {

class SceneObject;

// A background load. Progress rises to 0.9 when the new scene is ready; the
// switch happens at the end of that frame, then isDone is set.
struct LoadOperation {
  int sceneIndex = -1;
  float progress = 0;
  bool isDone = false;
  bool allowSceneActivation = true;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  SceneManager();
  ~SceneManager();

  void Register(int index, std::string name, Builder build);
  bool Has(int index) const;
  void ClearRegistrations();

  Scene& active() { return *active_; }
  Scene& persistent() { return *persistent_; }
  int activeIndex() const { return active_->index(); }
  // Where SceneObject::Create puts new objects.
  Scene* creationTarget() { return building_ ? building_ : active_.get(); }

  // Switches at once (start-up, tests).
  bool LoadImmediate(int index);
  // Starts a background load; a later request replaces an unfinished one.
  std::shared_ptr<LoadOperation> LoadAsync(int index);
  const std::shared_ptr<LoadOperation>& pending() const { return pending_; }

  void DontDestroyOnLoad(SceneObject* obj);

  // Called at each switch once the old scene is gone and the new one is
  // built, before its objects come to life (replays start and end here).
  using SwitchObserver = std::function<void(int index)>;
  void SetSwitchObserver(SwitchObserver observer) { switchObserver_ = std::move(observer); }

  // Frame plumbing.
  void AdvanceLoads();
  void FinishSwitch();
  void DestroyAll();
  // Frames a background load takes before it is ready.
  void SetLoadFrames(int frames) { loadFrames_ = frames < 1 ? 1 : frames; }

 private:
  struct Def {
    int index;
    std::string name;
    Builder build;
  };
  const Def* Find(int index) const;
  std::unique_ptr<Scene> Build(const Def& def);
  void SwitchTo(std::unique_ptr<Scene> next);

  std::vector<Def> defs_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> loaded_;  // built, waiting for the switch
  Scene* building_ = nullptr;
  std::shared_ptr<LoadOperation> pending_;
  int pendingFrames_ = 0;
  int loadFrames_ = 3;
  SwitchObserver switchObserver_;
};

}  // namespace rt
