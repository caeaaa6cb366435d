#include <cmath>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "camera/CameraBrain.h"
#include "camera/Projection.h"
#include "camera/SequenceCamera.h"
#include "camera/VirtualCamera.h"
#include "math/MathUtil.h"
#include "physics/BoxCollider.h"
#include "physics/SphereCollider.h"

namespace {

using namespace rt;

class CameraTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SceneObject* main = SceneObject::Create("BrainCam");
    brain = main->AddComponent<CameraBrain>();
  }
  // A still camera at a spot, looking along +Z.
  VirtualCamera* Still(const std::string& name, Vec3 at, SceneObject* parent = nullptr) {
    SceneObject* o = SceneObject::Create(name, parent);
    o->transform().SetPosition(at);
    return o->AddComponent<VirtualCamera>();
  }
  float X() const { return brain->pose().position.x; }
  CameraBrain* brain = nullptr;
};

TEST_F(CameraTest, HighestPriorityWinsAndTheLatestEnabledBreaksTies) {
  VirtualCamera* ground = Still("Ground", {0, 0, 0});
  VirtualCamera* fly = Still("Fly", {10, 0, 0});
  VirtualCamera* story = Still("StoryTellCam", {20, 0, 0});
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), story);  // equal priorities: the last enabled
  ground->gameObject().SetActive(false);
  ground->gameObject().SetActive(true);
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), ground);
  fly->priority = 11;
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), fly);
  fly->SetEnabled(false);
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), ground);
  ground->gameObject().SetActive(false);
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), story);
}

TEST_F(CameraTest, TheFirstCameraCutsAndLaterChangesBlendOverTheBlendTime) {
  brain->defaultBlendTime = 1.0f;
  brain->defaultBlendStyle = BlendStyle::EaseInOut;
  VirtualCamera* a = Still("A", {0, 0, 0});
  Frames(1);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_EQ(X(), 0.0f);
  VirtualCamera* b = Still("B", {10, 0, 0});
  Frames(15);  // a quarter: ease in-out weight 0.15625
  EXPECT_TRUE(brain->IsBlending());
  EXPECT_EQ(brain->ActiveVirtualCamera(), b);
  EXPECT_NEAR(X(), 1.5625f, 1e-3f);
  Frames(15);  // half way
  EXPECT_NEAR(X(), 5.0f, 1e-3f);
  Frames(30);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_FLOAT_EQ(X(), 10.0f);
  // The main camera's transform carries the pose.
  EXPECT_EQ(brain->transform().position(), (Vec3{10, 0, 0}));
  // Back to A mid-way through: the new blend starts from where the view is.
  b->gameObject().SetActive(false);
  Frames(30);
  EXPECT_NEAR(X(), 5.0f, 1e-3f);
  b->gameObject().SetActive(true);
  Frames(1);
  EXPECT_NEAR(X(), 5.0f, 0.01f);
  (void)a;
}

TEST_F(CameraTest, CustomBlendsAndTimeScale) {
  brain->customBlends.push_back({"*", "Cut", BlendStyle::Cut, 0.0f});
  brain->customBlends.push_back({"A", "Slow", BlendStyle::Linear, 4.0f});
  Still("A", {0, 0, 0});
  Frames(1);
  VirtualCamera* slow = Still("Slow", {8, 0, 0});
  Frames(60);
  EXPECT_NEAR(X(), 2.0f, 1e-3f);
  // Paused: the blend holds still unless the brain ignores the time scale.
  Time::SetTimeScale(0);
  Frames(60);
  EXPECT_NEAR(X(), 2.0f, 1e-3f);
  brain->ignoreTimeScale = true;
  Frames(60);
  EXPECT_NEAR(X(), 4.0f, 1e-3f);
  Time::SetTimeScale(1);
  Still("Cut", {-5, 0, 0});
  Frames(1);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_EQ(X(), -5.0f);
  (void)slow;
}

TEST_F(CameraTest, SequencePlaysItsChildrenWithTheirHoldsAndBlends) {
  brain->defaultBlendTime = 0;
  SceneObject* seq = SceneObject::Create("KillObjectiveBlend");
  seq->SetActive(false);
  auto* s = seq->AddComponent<SequenceCamera>();
  s->instructions = {{2.0f, 0.0f}, {3.0f, 1.0f, BlendStyle::Linear}, {1.0f, 0.0f}};
  Still("Shot0", {0, 0, 0}, seq);
  Still("Shot1", {10, 0, 0}, seq);
  Still("Shot2", {20, 0, 0}, seq);
  Still("Ground", {-1, 0, 0});
  Frames(1);
  seq->SetActive(true);
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), s);  // its children are never picked alone
  EXPECT_EQ(s->currentIndex(), 0);
  EXPECT_EQ(X(), 0.0f);
  Frames(120);  // 2 s: the second shot begins, blending in over 1 s
  EXPECT_EQ(s->currentIndex(), 1);
  Frames(30);
  EXPECT_NEAR(X(), 5.0f, 1e-3f);
  Frames(30);
  EXPECT_NEAR(X(), 10.0f, 1e-4f);
  Frames(120);  // 5 s: the last shot, cut in, and it stays
  EXPECT_EQ(s->currentIndex(), 2);
  EXPECT_FLOAT_EQ(X(), 20.0f);
  Frames(600);
  EXPECT_EQ(s->currentIndex(), 2);
  // Switched off and on again, it starts over.
  seq->SetActive(false);
  Frames(1);
  seq->SetActive(true);
  Frames(1);
  EXPECT_EQ(s->currentIndex(), 0);
}

TEST_F(CameraTest, LoopingSequenceStartsOverAfterTheLastHold) {
  SceneObject* seq = SceneObject::Create("BlendWinCam");
  auto* s = seq->AddComponent<SequenceCamera>();
  s->loop = true;
  s->defaultInstruction = {1.0f, 0.0f};
  Still("A", {0, 0, 0}, seq);
  Still("B", {1, 0, 0}, seq);
  Frames(1);  // its clock starts with its first update
  std::vector<int> seen;
  for (int i = 0; i < 5; ++i) {
    Frames(60);
    seen.push_back(s->currentIndex());
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 0, 1, 0, 1}));
}

TEST_F(CameraTest, FollowKeepsTheOffsetInTheTargetsHeadingAndAimsAtTheLookAt) {
  SceneObject* lion = SceneObject::Create("Lion");
  lion->transform().SetRotation(Quat::Euler(0, 90, 0));  // facing +X
  VirtualCamera* cam = Still("Ground", {});
  cam->SetFollowAndLookAt(&lion->transform());
  cam->followOffset = {0, 2, -5};
  cam->positionDamping = 1.0f;
  Frames(1);  // a fresh camera jumps to its place
  EXPECT_NEAR(cam->pose().position.x, -5.0f, 1e-4f);
  EXPECT_NEAR(cam->pose().position.y, 2.0f, 1e-4f);
  EXPECT_NEAR(Dot(cam->pose().forward(), (Vec3{5, -2, 0}).Normalized()), 1.0f, 1e-4f);
  // The target moves 10 m: after the damping time about 99% is made up.
  lion->transform().SetPosition({10, 0, 0});
  Frames(60);
  EXPECT_NEAR(cam->pose().position.x, 5.0f - 0.1f, 0.02f);
  cam->bindingMode = VirtualCamera::BindingMode::WorldSpace;
  cam->positionDamping = 0;
  Frames(1);
  EXPECT_NEAR(cam->pose().position.z, -5.0f, 1e-4f);
  EXPECT_NEAR(cam->pose().position.x, 10.0f, 1e-4f);
}

// A level turns its shot on before the lion is there and hands it the lion a
// frame later: the view must open on the lion, not slide in from the origin.
TEST_F(CameraTest, AShotThatGetsItsFirstTargetLateJumpsToItButLaterTargetsAreDampedTo) {
  SceneObject* lion = SceneObject::Create("Lion");
  lion->transform().SetPosition({40, 0, 30});
  SceneObject* cub = SceneObject::Create("Cub");
  cub->transform().SetPosition({40, 0, 50});
  VirtualCamera* cam = Still("StoryTellCam", {});
  cam->followOffset = {0, 2, -5};
  cam->positionDamping = 1.0f;
  Frames(3);  // nothing to follow: it stays where it stands
  EXPECT_NEAR(brain->pose().position.x, 0.0f, 1e-4f);
  cam->SetFollowAndLookAt(&lion->transform());
  Frames(1);
  EXPECT_NEAR(cam->pose().position.x, 40.0f, 1e-4f);
  EXPECT_NEAR(cam->pose().position.z, 25.0f, 1e-4f);
  EXPECT_NEAR(brain->pose().position.z, 25.0f, 1e-4f);
  cam->SetFollowAndLookAt(&cub->transform());
  Frames(1);  // a change of target keeps the damping
  EXPECT_GT(cam->pose().position.z, 25.5f);
  EXPECT_LT(cam->pose().position.z, 40.0f);
  // Losing the target and getting one back counts as a fresh start.
  cam->SetFollowAndLookAt(nullptr);
  Frames(1);
  cam->SetFollowAndLookAt(&lion->transform());
  Frames(1);
  EXPECT_NEAR(cam->pose().position.z, 25.0f, 1e-4f);
}

TEST_F(CameraTest, ObstacleAvoidancePullsTheCameraInFrontOfTheHit) {
  SceneObject* lion = SceneObject::Create("Lion");
  VirtualCamera* cam = Still("Ground", {});
  cam->SetFollowAndLookAt(&lion->transform());
  cam->followOffset = {0, 0, -10};
  cam->positionDamping = 0;
  cam->cameraRadius = 0.5f;
  VirtualCamera::SetObstacleCast([](Vec3 from, Vec3 to, Vec3& hit) {
    if (to.z > -4.0f) return false;  // a wall at z = -4
    hit = from + (to - from) * ((from.z + 4.0f) / (from.z - to.z));
    return true;
  });
  Frames(1);
  EXPECT_NEAR(cam->pose().position.z, -10.0f, 1e-4f);  // off: no effect
  cam->avoidObstacles = true;
  Frames(1);
  EXPECT_NEAR(cam->pose().position.z, -3.5f, 1e-4f);
  VirtualCamera::SetObstacleCast(nullptr);
}

TEST_F(CameraTest, ObstacleAvoidanceSeesWallsButNotTheTargetsOwnBody) {
  SceneObject* lion = SceneObject::Create("Lion");
  SceneObject* body = SceneObject::Create("Body", lion);
  body->AddComponent<SphereCollider>()->radius = 1.0f;
  SceneObject* head = SceneObject::Create("Head", lion);
  head->transform().SetLocalPosition({0, 0, 0.5f});
  VirtualCamera* cam = Still("Ground", {});
  cam->SetFollow(&lion->transform());
  cam->SetLookAt(&head->transform());
  cam->followOffset = {0, 0, -10};
  cam->positionDamping = 0;
  cam->cameraRadius = 0.5f;
  cam->avoidObstacles = true;
  Frames(1);
  EXPECT_NEAR(cam->pose().position.z, -10.0f, 1e-3f);  // only its own body on the way
  SceneObject* wall = SceneObject::Create("Rock");
  wall->transform().SetPosition({0, 0, -6});
  wall->AddComponent<BoxCollider>()->size = {10, 10, 2};  // front face at z = -5
  Frames(2);
  EXPECT_NEAR(cam->pose().position.z, -4.5f, 1e-2f);
}

TEST_F(CameraTest, FoliageOnTheBlockingLayersStopsTheLensOthersDoNot) {
  SceneObject* lion = SceneObject::Create("Lion");
  VirtualCamera* cam = Still("Ground", {});
  cam->SetFollowAndLookAt(&lion->transform());
  cam->followOffset = {0, 0, -10};
  cam->positionDamping = 0;
  cam->cameraRadius = 0.3f;
  cam->avoidObstacles = true;
  cam->blockingTriggerLayers = 1 << 9;
  // A crown the rays pass through, behind the lion, on another layer first.
  SceneObject* crown = SceneObject::Create("Crown");
  crown->layer = 4;
  crown->transform().SetPosition({0, 0, -6});
  auto* leaves = crown->AddComponent<SphereCollider>();
  leaves->radius = 1.0f;
  leaves->isTrigger = true;
  // A trigger far off the line is never near the lens.
  SceneObject* bush = SceneObject::Create("Bush");
  bush->layer = 9;
  bush->transform().SetPosition({8, 0, -6});
  bush->AddComponent<SphereCollider>()->isTrigger = true;
  Frames(1);
  EXPECT_NEAR(cam->pose().position.z, -10.0f, 1e-3f);
  crown->layer = 9;
  cam->Snap();
  Frames(1);
  // Stepped out 0.4 m at a time until the lens would touch the crown (front at z = -5).
  EXPECT_LT(cam->pose().position.z, -4.0f);
  EXPECT_GT(cam->pose().position.z, -4.75f);
}

TEST_F(CameraTest, WorldToScreenThroughTheLiveCamera) {
  VirtualCamera* cam = Still("Ground", {1, 2, 3});
  cam->fieldOfView = 60;
  Frames(1);
  const Vec2 screen{1920, 1080};
  const Vec3 ahead = WorldToScreen({1, 2, 13}, screen);
  EXPECT_NEAR(ahead.x, 960.0f, 1e-3f);
  EXPECT_NEAR(ahead.y, 540.0f, 1e-3f);
  EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
  // At the top edge of a 60 degree view: tan(30) * distance above the axis.
  const Vec3 top = WorldToScreen({1, 2 + 10 * std::tan(30 * kDeg2Rad), 13}, screen);
  EXPECT_NEAR(top.y, 1080.0f, 1e-2f);
  EXPECT_GT(WorldToScreen({3, 2, 13}, screen).x, 960.0f);  // right is right
  EXPECT_LT(WorldToScreen({1, 2, -5}, screen).z, 0.0f);    // behind
  // A screen point's ray passes through what projects there.
  const Vec3 p{4, 0, 20};
  const Vec3 s = WorldToScreen(p, screen);
  const Ray r = ScreenPointToRay({s.x, s.y}, screen);
  const Vec3 back = r.GetPoint(Distance(r.origin, p));
  EXPECT_NEAR(Distance(back, p), 0.0f, 1e-3f);
}

TEST_F(CameraTest, DumpNamesTheLiveCamera) {
  SceneObject* lion = SceneObject::Create("Lion");
  Still("Ground", {})->SetFollow(&lion->transform());
  Frames(1);
  Json out;
  camera::WriteDump(out);
  EXPECT_EQ(out["live"], "Ground");
  EXPECT_EQ(out["camera"]["follow"], "Lion");
}

}  // namespace
