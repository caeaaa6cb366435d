#include "scenes/CameraRigBuilder.h"

#include <string>

#include "camera/CameraBrain.h"
#include "camera/SequenceCamera.h"
#include "camera/VirtualCamera.h"
#include "cameras/CameraAssistants.h"
#include "cameras/CameraManager.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "scenes/World.h"

namespace game {
namespace {

rt::VirtualCamera* Cam(const std::string& name, rt::SceneObject* parent, rt::Vec3 offset, float damping,
                       rt::VirtualCamera::BindingMode mode = rt::VirtualCamera::BindingMode::LockToTargetWithWorldUp) {
  auto* o = rt::SceneObject::Create(name, parent);
  auto* v = o->AddComponent<rt::VirtualCamera>();
  v->followOffset = offset;
  v->positionDamping = damping;
  v->bindingMode = mode;
  return v;
}

// A sequence of shots, each held `hold` seconds (the introductions time themselves).
rt::SequenceCamera* Sequence(const char* name, rt::SceneObject* parent, int shots, rt::Vec3 offset, float hold) {
  auto* o = rt::SceneObject::Create(name, parent);
  auto* seq = o->AddComponent<rt::SequenceCamera>();
  for (int k = 0; k < shots; ++k) {
    // Alternate sides so consecutive shots do not look the same.
    rt::Vec3 off = offset;
    if (k % 2 == 1) off.x = -off.x;
    rt::VirtualCamera* shot =
        Cam(std::string(name) + "_Shot" + std::to_string(k), o, off, 0.3f, rt::VirtualCamera::BindingMode::WorldSpace);
    // Aimed at the body, not the feet, and swung round to a side where no
    // tree or rock stands between the shot and its subject.
    shot->lookAtOffset = {0, 1.0f, 0};
    shot->avoidObstacles = true;
    shot->orbitToClear = true;
    shot->blockingTriggerLayers = 1 << kFoliageLayer;
    rt::SequenceCamera::Instruction in;
    in.hold = hold;
    in.blend = 1.0f;
    seq->instructions.push_back(in);
  }
  o->SetActive(false);
  return seq;
}

}  // namespace

CameraManager* BuildCameraRig() {
  auto* rig = rt::SceneObject::Create("CameraManager");
  auto* cm = rig->AddComponent<CameraManager>();

  auto* brainObj = rt::SceneObject::Create("Main Camera", rig);
  auto* brain = brainObj->AddComponent<rt::CameraBrain>();
  brain->defaultBlendTime = 1.0f;
  brainObj->SetActive(false);  // switched on when the lion is placed
  cm->BrainCam = brain;

  // Regular cameras in _vCamTypes order; all off until one is selected.
  struct Def {
    _vCamTypes type;
    const char* name;
    rt::Vec3 offset;
    float damping;
  };
  const Def defs[] = {
      {_vCamTypes::Ground, "GroundCam", {0, 3.2f, -7.5f}, 0.35f},
      {_vCamTypes::Fly, "FlyCam", {0, 5.5f, -13}, 0.6f},
      {_vCamTypes::HuntStart, "HuntStartCam", {3.5f, 2.2f, 6}, 0.4f},
      {_vCamTypes::HuntCo, "HuntCoCam", {1.5f, 2, -4.5f}, 0.15f},
      {_vCamTypes::StoryTellCam, "StoryTellCam", {-2.5f, 2.2f, 6.5f}, 0.8f},
  };
  for (const Def& d : defs) {
    rt::VirtualCamera* v = Cam(d.name, rig, d.offset, d.damping);
    v->blockingTriggerLayers = 1 << kFoliageLayer;  // crowns stop the lens once avoidance is on
    v->gameObject().SetActive(false);
    cm->VCams.push_back({d.type, &v->gameObject()});
  }

  // Child 0 of each introduction follows the lion; the others are set per
  // objective. Enough shots for the longest kill list of the content.
  // The introductions give 4 s per target and play one shot more than that
  // (the overview over the centre point, the last destination), so each shot
  // holds less than 4 s or the last one would never be seen.
  cm->KillObjectiveBlend = Sequence("KillObjectiveBlend", rig, 10, {6, 4, -9}, 3);
  cm->DestinationObjectiveBlend = Sequence("DestinationObjectiveBlend", rig, 8, {8, 14, -14}, 2);
  cm->BlendWinCam = Sequence("BlendWinCam", rig, 3, {4.5f, 2.5f, 7}, 3);

  auto* centre = rt::SceneObject::Create("CentreCamAssistant", rig);
  centre->SetActive(false);
  cm->CentreCamAssistant = &centre->transform();
  return cm;
}

void RegisterCameraTemplates() {
  rt::RegisterTemplate(kCamAssistantTemplate, [](rt::Transform* parent) {
    auto* o = rt::SceneObject::Create("CamAssistant", parent);
    o->AddComponent<CamAssistant>();
    return o;
  });
}

}  // namespace game
