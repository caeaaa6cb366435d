#pragma once
// Owns the level's virtual cameras and decides which one is live: one of the
// five regular cameras at a time, or one of the three scripted shots (the
// kill and destination introductions and the level-end shot).
#include <vector>

#include "core/Component.h"
#include "core/Object.h"
#include "loop/Routine.h"

namespace rt {
class SceneObject;
class Transform;
class CameraBrain;
class SequenceCamera;
}  // namespace rt

namespace game {

enum class _vCamTypes {
  Ground = 0,
  Fly = 1,
  HuntStart = 2,
  HuntCo = 3,
  StoryTellCam = 4,
  LookAtTargetCam = 5,
  LookAtDestinationCam = 6,
  All = 7,
};

const char* vCamTypeName(_vCamTypes t);

struct _vCam {
  _vCamTypes vCamType = _vCamTypes::Ground;  // a label for the author
  rt::Ref<rt::SceneObject> CVC;              // the virtual camera's object
};

class CameraManager : public rt::Behaviour {
 public:
  static CameraManager* Instance;
  rt::Ref<rt::CameraBrain> BrainCam;
  std::vector<_vCam> VCams;  // indexed by _vCamTypes; entries 0..4 must exist
  rt::Ref<rt::Transform> CentreCamAssistant;
  rt::Ref<rt::SequenceCamera> BlendWinCam;
  rt::Ref<rt::SequenceCamera> KillObjectiveBlend;
  rt::Ref<rt::SequenceCamera> DestinationObjectiveBlend;
  rt::Ref<rt::SceneObject> Active_CVC;
  rt::Ref<rt::Transform> Player;
  bool isGameOver = false;

  void SwitchVCam(_vCamTypes vCT);
  void SetVCamLookAt(_vCamTypes vCT, rt::Transform* Target);
  void SetVCamFollow(_vCamTypes vCT, rt::Transform* Target);
  void SetVCamLookAtAndFollow(_vCamTypes vCT, rt::Transform* Target, bool isPlayer);
  void SetVCamLookAtAndFollow(_vCamTypes vCT, rt::Transform* Follow, rt::Transform* LookAt);
  void SetWinCamLookAtAndFollow(_vCamTypes vCT, rt::Transform* Target);
  void ActivateMainCam();
  void ActivateWinCam();
  void StartKillObjStartCutScene(const std::vector<rt::SceneObject*>& Animals);
  void StartDestinationObjStartCutScene(const std::vector<rt::Ref<rt::SceneObject>>& Destinations);
  void SetCentrePosNow(const std::vector<rt::SceneObject*>& objects);
  void SetCentrePosNow(const std::vector<rt::Ref<rt::SceneObject>>& objects);

  // The regular camera that is on, or null (for the dump).
  rt::SceneObject* LiveRegularCamera() const;
  bool introPlaying() const { return introPlaying_; }

  void OnCreate() override;
  void OnDestroy() override;
  void Describe(rt::Json& out) const override;

 private:
  rt::Routine KillObjCutScene(std::vector<rt::Ref<rt::SceneObject>> animals);
  rt::Routine DestinationObjCutScene(std::vector<rt::Ref<rt::SceneObject>> destinations);
  void EndIntroduction();
  bool introPlaying_ = false;
};

}  // namespace game
