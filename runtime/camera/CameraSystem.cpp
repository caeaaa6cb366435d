#include "camera/CameraBase.h"
#include "camera/CameraBrain.h"
#include "camera/CameraRegistry.h"
#include "core/SceneObject.h"
#include "loop/Engine.h"

namespace rt {
namespace camera::detail {
namespace {

class CameraSystem : public System {
 public:
  void LateUpdate(float dt, float unscaledDt) override {
    CameraBrain* brain = CameraBrain::Main();
    const float step = brain && brain->ignoreTimeScale ? unscaledDt : dt;
    // Cameras run no game code while they move, so the list holds still.
    auto& cams = Cameras();
    for (size_t i = 0; i < cams.size(); ++i)
      if (!cams[i]->IsManaged()) cams[i]->UpdateCamera(step);
    if (brain) brain->UpdateBrain(step);
  }
};

}  // namespace

std::vector<CameraBase*>& Cameras() {
  static std::vector<CameraBase*> list;
  return list;
}

std::vector<CameraBrain*>& Brains() {
  static std::vector<CameraBrain*> list;
  return list;
}

void EnsureSystem() {
  static CameraSystem* system = new CameraSystem();  // lives to process end, as the engine does
  Engine::Get().AddSystem(system);
}

unsigned long long NextStamp() {
  static unsigned long long stamp = 0;
  return ++stamp;
}

}  // namespace camera::detail

}  // namespace rt
