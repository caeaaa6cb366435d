/*
 * Decides which virtual camera is on: one regular camera from VCams, or a sequence for an
 * introduction or the level end. SwitchVCam changes the regular one, and its choice is turned on
 * only while neither introPlaying_ nor isGameOver is set. The introductions run as routines that
 * aim the child shots of a sequence, switch it on, wait, and hand back through EndIntroduction,
 * which restores the ground camera, the controls and the clock. Player must be set through
 * SetVCamLookAtAndFollow before a hunt introduction, whose last shot looks at it.
 */
#include "cameras/CameraManager.h"

#include "camera/CameraBrain.h"
#include "camera/SequenceCamera.h"
#include "camera/VirtualCamera.h"
#include "core/SceneObject.h"
#include "hud/GameUIManager.h"
#include "log/Log.h"
#include "session/GameManager.h"
#include "session/TimeManager.h"

namespace game {
namespace {

constexpr int kRegularCount = 5;  // Ground .. StoryTellCam
constexpr float kShotSeconds = 4.0f;

// Child k of a sequence is its shot k. A missing sequence, child or component gives null, so
// callers skip shots the scene does not have; targets beyond the last child get no shot.
rt::VirtualCamera* ChildCam(rt::SequenceCamera* seq, int k) {
  if (!seq || k < 0 || k >= seq->transform().childCount()) return nullptr;
  return seq->transform().GetChild(k)->gameObject().GetComponent<rt::VirtualCamera>();
}

void SetOn(rt::SequenceCamera* seq, bool on) {
  if (seq) seq->gameObject().SetActive(on);
}

}  // namespace

CameraManager* CameraManager::Instance = nullptr;

const char* vCamTypeName(_vCamTypes t) {
  switch (t) {
    case _vCamTypes::Ground: return "Ground";
    case _vCamTypes::Fly: return "Fly";
    case _vCamTypes::HuntStart: return "HuntStart";
    case _vCamTypes::HuntCo: return "HuntCo";
    case _vCamTypes::StoryTellCam: return "StoryTellCam";
    case _vCamTypes::LookAtTargetCam: return "LookAtTargetCam";
    case _vCamTypes::LookAtDestinationCam: return "LookAtDestinationCam";
    case _vCamTypes::All: return "All";
  }
  return "?";
}

void CameraManager::OnCreate() {
  Instance = this;
  // The ground camera's obstacle avoidance comes on once the lion stands.
  Invoke(
      [this] {
        if (VCams.empty() || !VCams[0].CVC) return;
        if (auto* v = VCams[0].CVC->GetComponent<rt::VirtualCamera>()) v->avoidObstacles = true;
      },
      0.1f);
}

void CameraManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void CameraManager::SwitchVCam(_vCamTypes vCT) {
  const int i = static_cast<int>(vCT);
  // The enum value doubles as the index into VCams, and values past the first five name no camera
  // that can be selected here.
  if (i < 0 || i >= static_cast<int>(VCams.size()) || i >= kRegularCount) {
    rt::Log::Error(std::string("CameraManager: no regular camera ") + vCamTypeName(vCT));
    return;
  }
  // Off before on, so that the old and the new regular camera are not active together.
  if (Active_CVC) Active_CVC->SetActive(false);
  Active_CVC = VCams[static_cast<size_t>(i)].CVC;
  // An introduction holds the screen to its end (a hunt ending under it
  // would cut it off while the controls still wait for it); so does the
  // level-end shot. Selections meanwhile are only recorded.
  if (!isGameOver && !introPlaying_ && Active_CVC) Active_CVC->SetActive(true);
}

void CameraManager::SetVCamLookAt(_vCamTypes vCT, rt::Transform* Target) {
  auto set = [&](int i) {
    if (i >= static_cast<int>(VCams.size()) || !VCams[static_cast<size_t>(i)].CVC) return;
    if (auto* v = VCams[static_cast<size_t>(i)].CVC->GetComponent<rt::VirtualCamera>()) v->lookAt = Target;
  };
  // All covers the five regular cameras and shot 0 of both introductions; the other shots get
  // their targets when an introduction starts, and the level-end shots from
  // SetWinCamLookAtAndFollow.
  if (vCT == _vCamTypes::All) {
    for (int i = 0; i < kRegularCount; ++i) set(i);
    // The introductions open on the lion: aimed at its body, their lens is
    // kept clear from there, not from its feet (where the ground blocks every
    // way out and the shot would collapse into its legs).
    if (auto* v = ChildCam(KillObjectiveBlend.get(), 0)) v->lookAt = Target;
    if (auto* v = ChildCam(DestinationObjectiveBlend.get(), 0)) v->lookAt = Target;
  } else {
    set(static_cast<int>(vCT));
  }
}

void CameraManager::SetVCamFollow(_vCamTypes vCT, rt::Transform* Target) {
  auto set = [&](int i) {
    if (i >= static_cast<int>(VCams.size()) || !VCams[static_cast<size_t>(i)].CVC) return;
    if (auto* v = VCams[static_cast<size_t>(i)].CVC->GetComponent<rt::VirtualCamera>()) v->follow = Target;
  };
  if (vCT == _vCamTypes::All) {
    for (int i = 0; i < kRegularCount; ++i) set(i);
    if (auto* v = ChildCam(KillObjectiveBlend.get(), 0)) v->follow = Target;
    if (auto* v = ChildCam(DestinationObjectiveBlend.get(), 0)) v->follow = Target;
  } else {
    set(static_cast<int>(vCT));
  }
}

void CameraManager::SetVCamLookAtAndFollow(_vCamTypes vCT, rt::Transform* Target, bool isPlayer) {
  if (isPlayer) Player = Target;
  SetVCamLookAt(vCT, Target);
  SetVCamFollow(vCT, Target);
}

void CameraManager::SetVCamLookAtAndFollow(_vCamTypes vCT, rt::Transform* Follow, rt::Transform* LookAt) {
  SetVCamFollow(vCT, Follow);
  SetVCamLookAt(vCT, LookAt);
}

void CameraManager::SetWinCamLookAtAndFollow(_vCamTypes vCT, rt::Transform* Target) {
  (void)vCT;
  // The shots of the level-end sequence take their targets from it.
  auto* seq = BlendWinCam.get();
  if (!seq) return;
  for (int k = 0; k < seq->transform().childCount(); ++k)
    if (auto* v = ChildCam(seq, k)) v->SetFollowAndLookAt(Target);
}

void CameraManager::ActivateMainCam() {
  if (BrainCam) BrainCam->gameObject().SetActive(true);
}

void CameraManager::ActivateWinCam() {
  // Set first: from here on SwitchVCam records a selection without turning it on over the
  // level-end sequence.
  isGameOver = true;
  if (GameManager::Instance) {
    GameManager::Instance->SetFamilyLocation();
    GameManager::Instance->SetLastKillEnemyLocation();
  }
  if (Active_CVC) Active_CVC->SetActive(false);
  SetOn(BlendWinCam.get(), true);
}

void CameraManager::SetCentrePosNow(const std::vector<rt::SceneObject*>& objects) {
  if (objects.empty() || !CentreCamAssistant) return;
  rt::Vec3 sum{};
  int n = 0;
  // Empty entries are left out of both sum and count; with none left the assistant stays where it
  // was and is not switched on.
  for (auto* o : objects) {
    if (!o) continue;
    sum += o->transform().position();
    ++n;
  }
  if (n == 0) return;
  // The mean position raised by 20: objects at (0, 0, 0) and (10, 0, 4) put the assistant at (5,
  // 20, 2).
  CentreCamAssistant->SetPosition(sum / static_cast<float>(n) + rt::Vec3{0, 20, 0});
  CentreCamAssistant->gameObject().SetActive(true);
}

void CameraManager::SetCentrePosNow(const std::vector<rt::Ref<rt::SceneObject>>& objects) {
  std::vector<rt::SceneObject*> raw;
  raw.reserve(objects.size());
  for (auto& o : objects)
    if (o) raw.push_back(o.get());
  SetCentrePosNow(raw);
}

void CameraManager::EndIntroduction() {
  // Must come before SwitchVCam, which would otherwise just record the ground camera and leave it
  // off. Whatever was selected during the introduction is replaced by Ground.
  introPlaying_ = false;
  SwitchVCam(_vCamTypes::Ground);
  if (GameUIManager::Instance) GameUIManager::Instance->UserInteraction(true);
  if (TimeManager::Instance) TimeManager::Instance->IstimeStart = true;
}

void CameraManager::StartKillObjStartCutScene(const std::vector<rt::SceneObject*>& Animals) {
  rt::Log::Info("StartKillObjStartCutScene");
  // The routine runs on after this call, so it gets its own list of references that can be tested,
  // not the caller's pointers.
  std::vector<rt::Ref<rt::SceneObject>> refs(Animals.begin(), Animals.end());
  StartRoutine(KillObjCutScene(std::move(refs)));
}

rt::Routine CameraManager::KillObjCutScene(std::vector<rt::Ref<rt::SceneObject>> animals) {
  rt::Log::Info("StartKillObjStartCutSceneCO");
  const int n = static_cast<int>(animals.size());
  // With nothing to show the level must still start, so controls and clock are released at once.
  if (n == 0) {
    EndIntroduction();
    co_return;
  }
  introPlaying_ = true;
  auto* seq = KillObjectiveBlend.get();
  for (int k = 0; k < n; ++k) {
    rt::Transform* t = animals[static_cast<size_t>(k)] ? &animals[static_cast<size_t>(k)]->transform() : nullptr;
    // Shot 0 belongs to the lion, so animal k takes shot k + 1.
    if (auto* v = ChildCam(seq, k + 1)) v->SetFollowAndLookAt(t);
  }
  // The shot after the last animal follows the raised centre point and looks back at the lion;
  // with 3 animals it is child 4.
  if (auto* v = ChildCam(seq, n + 1)) {
    v->lookAt = Player;
    v->follow = CentreCamAssistant;
  }
  SetCentrePosNow(animals);
  if (Active_CVC) Active_CVC->SetActive(false);
  SetOn(seq, true);
  // One wait per animal plus one: 3 animals hold the sequence for (3 + 1) * 4 = 16 s.
  for (int k = 0; k < n + 1; ++k) co_await rt::Wait(kShotSeconds);
  if (CentreCamAssistant) CentreCamAssistant->gameObject().SetActive(false);
  // Read again from the member: seq was taken before the waits, and the sequence may have been
  // destroyed since.
  SetOn(KillObjectiveBlend.get(), false);
  EndIntroduction();
}

void CameraManager::StartDestinationObjStartCutScene(const std::vector<rt::Ref<rt::SceneObject>>& Destinations) {
  StartRoutine(DestinationObjCutScene(Destinations));
}

rt::Routine CameraManager::DestinationObjCutScene(std::vector<rt::Ref<rt::SceneObject>> destinations) {
  rt::Log::Info("StartDestinationObjStartCutSceneCO");
  const int m = static_cast<int>(destinations.size());
  if (m == 0) {
    EndIntroduction();
    co_return;
  }
  introPlaying_ = true;
  auto* seq = DestinationObjectiveBlend.get();
  for (int k = 0; k < m; ++k) {
    rt::Transform* t =
        destinations[static_cast<size_t>(k)] ? &destinations[static_cast<size_t>(k)]->transform() : nullptr;
    if (auto* v = ChildCam(seq, k + 1)) v->SetFollowAndLookAt(t);
  }
  if (Active_CVC) Active_CVC->SetActive(false);
  SetCentrePosNow(destinations);
  SetOn(seq, true);
  // There is no return shot here, so 2 destinations last 2 * 4 = 8 s.
  for (int k = 0; k < m; ++k) co_await rt::Wait(kShotSeconds);
  SetOn(DestinationObjectiveBlend.get(), false);
  EndIntroduction();
}

// Gives the first active camera in VCams order, or null when none is, as while a sequence has
// replaced Active_CVC.
rt::SceneObject* CameraManager::LiveRegularCamera() const {
  for (int i = 0; i < kRegularCount && i < static_cast<int>(VCams.size()); ++i) {
    auto* o = VCams[static_cast<size_t>(i)].CVC.get();
    if (o && o->activeInHierarchy()) return o;
  }
  return nullptr;
}

void CameraManager::Describe(rt::Json& out) const {
  out["Active_CVC"] = Active_CVC ? rt::Json(Active_CVC->name) : rt::Json(nullptr);
  out["isGameOver"] = isGameOver;
  out["introPlaying"] = introPlaying_;
  rt::Json on = rt::Json::array();
  for (size_t i = 0; i < VCams.size(); ++i)
    if (VCams[i].CVC && VCams[i].CVC->activeInHierarchy()) on.push_back(VCams[i].CVC->name);
  for (auto* seq : {BlendWinCam.get(), KillObjectiveBlend.get(), DestinationObjectiveBlend.get()})
    if (seq && seq->gameObject().activeInHierarchy()) on.push_back(seq->gameObject().name);
  out["on"] = std::move(on);
}

}  // namespace game
