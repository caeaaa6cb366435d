// The camera manager's selection rules, the objective introductions and the
// camera assistant.
#include "SessionFixture.h"
#include "camera/SequenceCamera.h"
#include "camera/VirtualCamera.h"
#include "cameras/CameraAssistants.h"
#include "cameras/CameraManager.h"
#include "scenes/CameraRigBuilder.h"
#include "session/TimeManager.h"

namespace {

using game::CameraManager;
using game::_vCamTypes;

// Holds the camera rig and the timer that the introductions start when they finish. Tests call Rig
// themselves, then let frames run before selecting cameras.
class CameraTest : public SessionTest {
 protected:
  void Rig() {
    rt::BuildScope scope;
    cm = game::BuildCameraRig();
    timer = rt::SceneObject::Create("TimeManager")->AddComponent<game::TimeManager>();
  }
  // The first five entries of VCams are the regular cameras. The win shot and the introductions
  // are separate objects and are not counted, so 0 means that one of those has the screen.
  int RegularOn() const {
    int n = 0;
    for (int i = 0; i < 5; ++i) n += cm->VCams[static_cast<size_t>(i)].CVC->activeSelf() ? 1 : 0;
    return n;
  }
  std::vector<rt::SceneObject*> Points(std::initializer_list<rt::Vec3> at) {
    std::vector<rt::SceneObject*> out;
    for (rt::Vec3 p : at) {
      auto* o = rt::SceneObject::Create("Point");
      o->transform().SetPosition(p);
      out.push_back(o);
    }
    return out;
  }
  CameraManager* cm = nullptr;
  game::TimeManager* timer = nullptr;
};

TEST_F(CameraTest, OneRegularCameraIsOnAtATimeAndAfterTheEndShotSelectionsAreOnlyRecorded) {
  Rig();
  Frames(1);
  cm->SwitchVCam(_vCamTypes::Fly);
  cm->SwitchVCam(_vCamTypes::Ground);
  EXPECT_EQ(RegularOn(), 1);
  // Ground is entry 0; switching to it must also have turned Fly off, or the count above would be
  // 2.
  EXPECT_TRUE(cm->VCams[0].CVC->activeSelf());
  cm->ActivateWinCam();
  EXPECT_TRUE(cm->BlendWinCam->gameObject().activeSelf());
  EXPECT_EQ(RegularOn(), 0);
  cm->SwitchVCam(_vCamTypes::HuntStart);
  // After the win shot a selection still updates Active_CVC, here to entry 2 for HuntStart, but
  // turns no camera on, so the end shot is not interrupted.
  EXPECT_EQ(cm->Active_CVC.get(), cm->VCams[2].CVC.get());
  EXPECT_EQ(RegularOn(), 0);
}

TEST_F(CameraTest, IntroductionsHoldFourSecondsPerShotThenGiveBackTheTimer) {
  // At four seconds a shot, two animals take 12: one shot each and one of the centre between them.
  // Two destinations take 8, as they have no centre shot. With no targets there is nothing to
  // show, and the timer starts at once.
  const struct {
    bool kill;
    int targets;
    float seconds;
  } cases[] = {{true, 2, 12}, {false, 2, 8}, {true, 0, 0}, {false, 0, 0}};
  for (const auto& c : cases) {
    // Each case needs a fresh scene, so the fixture is restarted by hand. The framework also calls
    // SetUp before the body and TearDown after it, so both must stand being called twice in a row.
    SetUp();
    Rig();
    Frames(1);
    cm->SwitchVCam(_vCamTypes::StoryTellCam);
    std::vector<rt::SceneObject*> targets;
    for (int i = 0; i < c.targets; ++i) targets.push_back(Points({{10.0f * i, 0, 30}})[0]);
    const float start = Now();
    if (c.kill) {
      cm->StartKillObjStartCutScene(targets);
    } else {
      std::vector<rt::Ref<rt::SceneObject>> refs(targets.begin(), targets.end());
      cm->StartDestinationObjStartCutScene(refs);
    }
    // The timer starting marks the end of the introduction; the 20 second limit leaves room beyond
    // the longest case of 12.
    ASSERT_TRUE(RunUntil([&] { return timer->IstimeStart; }, 20));
    EXPECT_NEAR(Now() - start, c.seconds, 0.05f) << (c.kill ? "kill " : "destination ") << c.targets;
    // StoryTellCam was selected beforehand, so finding Ground here shows that the introduction
    // itself hands over to it.
    EXPECT_EQ(cm->Active_CVC.get(), cm->VCams[0].CVC.get());
    EXPECT_TRUE(cm->Active_CVC->activeSelf());
    EXPECT_FALSE(cm->KillObjectiveBlend->gameObject().activeSelf());
    EXPECT_FALSE(cm->DestinationObjectiveBlend->gameObject().activeSelf());
    TearDown();
  }
}

TEST_F(CameraTest, TheKillIntroductionAimsItsShotsAtTheAnimalsAndTheCentreAboveThem) {
  Rig();
  Frames(1);
  auto targets = Points({{0, 0, 10}, {4, 3, 10}, {8, 6, 10}});
  cm->StartKillObjStartCutScene(targets);
  EXPECT_TRUE(cm->KillObjectiveBlend->gameObject().activeSelf());
  EXPECT_TRUE(cm->CentreCamAssistant->gameObject().activeSelf());
  // The three heights 0, 3 and 6 average 3, and the centre point sits 20 above that. Its x is the
  // plain average of 0, 4 and 8.
  EXPECT_FLOAT_EQ(cm->CentreCamAssistant->position().y, 23);
  EXPECT_FLOAT_EQ(cm->CentreCamAssistant->position().x, 4);
  auto shot = [&](int k) {
    return cm->KillObjectiveBlend->transform().GetChild(k)->gameObject().GetComponent<rt::VirtualCamera>();
  };
  // The shots of the animals are children 1 to 3, in target order, and child 4 is the centre shot;
  // child 0 is passed over.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(shot(k + 1)->lookAt.get(), &targets[static_cast<size_t>(k)]->transform());
  EXPECT_EQ(shot(4)->follow.get(), cm->CentreCamAssistant.get());
}

TEST_F(CameraTest, ASelectionDuringAnIntroductionWaitsForItsEnd) {
  // A hunt ends (Ground) or starts (HuntStart) while the shots play.
  for (const _vCamTypes during : {_vCamTypes::Ground, _vCamTypes::HuntStart}) {
    for (const bool kill : {true, false}) {
      SetUp();
      Rig();
      Frames(1);
      cm->SwitchVCam(_vCamTypes::StoryTellCam);
      auto targets = Points({{0, 0, 30}});
      if (kill) {
        cm->StartKillObjStartCutScene(targets);
      } else {
        std::vector<rt::Ref<rt::SceneObject>> refs(targets.begin(), targets.end());
        cm->StartDestinationObjStartCutScene(refs);
      }
      rt::SequenceCamera* seq = kill ? cm->KillObjectiveBlend.get() : cm->DestinationObjectiveBlend.get();
      // Thirty frames are well inside the first four-second shot, so the selection falls in the
      // middle of the introduction.
      Frames(30);
      cm->SwitchVCam(during);
      EXPECT_EQ(RegularOn(), 0) << kill;
      EXPECT_TRUE(seq->gameObject().activeSelf()) << kill;
      ASSERT_TRUE(RunUntil([&] { return timer->IstimeStart; }, 20));
      EXPECT_EQ(RegularOn(), 1) << kill;
      // Ground is on at the end in either case, even when HuntStart was the one asked for during
      // the shots.
      EXPECT_TRUE(cm->VCams[0].CVC->activeSelf()) << kill;
      EXPECT_FALSE(seq->gameObject().activeSelf()) << kill;
      TearDown();
    }
  }
}

TEST_F(CameraTest, TheAssistantKeepsItsHeadingAndTurnsTwoDegreesPerUnitOfLook) {
  Rig();
  auto* o = rt::SceneObject::Create("CamAssistant");
  o->transform().SetRotation(rt::Quat::Euler(0, 30, 0));
  auto* a = o->AddComponent<game::CamAssistant>();
  Frames(2);
  // The assistant takes its starting heading from its own transform; starting from zero would
  // swing the view by 30 degrees.
  EXPECT_NEAR(a->transform().eulerAngles().y, 30, 0.01f);
  rt::Input::SetAxis("Mouse X", 1);
  Frames(1);
  // The look axis is 1 for a single frame and then released, so the heading gains 2 degrees once,
  // and the three further frames must add nothing.
  rt::Input::SetAxis("Mouse X", 0);
  Frames(3);
  EXPECT_NEAR(a->transform().eulerAngles().y, 32, 0.01f);
}

}  // namespace
