/*
 * Checks when the engine calls a behaviour and what becomes of scene objects over their life. A
 * recording component appends its tag and the callback's name to one shared list; the tests step
 * the engine with Frames and compare that list with the expected order or counts. The fixture
 * empties the list before each test, and some tests empty it again to look at a later stretch
 * alone. Templates, lookups and parenting are checked on the objects themselves.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace {

// Shared by the recorders of a test, so the order of entries from different objects is kept too.
std::vector<std::string> calls;

// The tag is read when a callback runs, not when the component is added, so it has to be set
// before the first callback.
struct Recorder : rt::Behaviour {
  std::string tag;
  void OnCreate() override { calls.push_back(tag + ":create"); }
  void OnEnable() override { calls.push_back(tag + ":enable"); }
  void OnBegin() override { calls.push_back(tag + ":begin"); }
  void OnFrame() override { calls.push_back(tag + ":frame"); }
  void OnPhysicsStep() override { calls.push_back(tag + ":physics"); }
  void OnLateFrame() override { calls.push_back(tag + ":late"); }
  void OnDisable() override { calls.push_back(tag + ":disable"); }
  void OnDestroy() override { calls.push_back(tag + ":destroy"); }
};

// The tag is assigned after AddComponent, yet "a:create" is expected. The open scope makes that
// work: OnCreate and OnEnable wait until it closes, and they have run by the time the caller gets
// the pointer. Without it the first entries could lack their tag.
Recorder* MakeRecorder(const std::string& tag, rt::SceneObject* parent = nullptr) {
  rt::BuildScope scope;
  auto* o = rt::SceneObject::Create(tag, parent);
  auto* r = o->AddComponent<Recorder>();
  r->tag = tag;
  return r;
}

class Lifecycle : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Cleared after the base setup, so entries from an earlier test's objects are gone as well as
    // any made during the setup.
    calls.clear();
  }
};

TEST_F(Lifecycle, FrameOrderFollowsTheLoop) {
  MakeRecorder("a");
  // Create and enable need no frame. Begin waits for the first one, where it comes ahead of the
  // physics step, and it is missing from the second.
  EXPECT_EQ(calls, (std::vector<std::string>{"a:create", "a:enable"}));
  calls.clear();
  // 0.02 s frames: exactly one physics step per frame.
  Frames(2, 0.02f);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:begin", "a:physics", "a:frame", "a:late", "a:physics",
                                             "a:frame", "a:late"}));
}

TEST_F(Lifecycle, CreateOnceBeginOnceEnableAndDisableAtEverySwitch) {
  Recorder* r = MakeRecorder("a");
  Frames(1);
  r->gameObject().SetActive(false);
  r->gameObject().SetActive(true);
  r->SetEnabled(false);
  r->SetEnabled(true);
  Frames(1);
  int creates = 0, begins = 0, enables = 0, disables = 0;
  for (auto& c : calls) {
    // Each comparison adds 1 when it holds and 0 otherwise.
    creates += c == "a:create";
    begins += c == "a:begin";
    enables += c == "a:enable";
    disables += c == "a:disable";
  }
  EXPECT_EQ(creates, 1);
  EXPECT_EQ(begins, 1);
  // One enable comes from the creation, one from SetActive(true) and one from SetEnabled(true).
  // The two switches off give the two disables.
  EXPECT_EQ(enables, 3);
  EXPECT_EQ(disables, 2);
}

TEST_F(Lifecycle, InactiveParentMeansNoCallbacksUntilActivated) {
  rt::SceneObject* parent;
  {
    rt::BuildScope scope;
    parent = rt::SceneObject::Create("parent");
    // The parent is switched off before the child exists, so closing the scope finds the recorder
    // inactive through its parent and holds back even OnCreate.
    parent->SetActive(false);
    auto* child = rt::SceneObject::Create("child", parent);
    child->AddComponent<Recorder>()->tag = "c";
  }
  Frames(3);
  EXPECT_TRUE(calls.empty());
  parent->SetActive(true);
  Frames(1);
  // Only the first three entries matter here; the frame adds more after them.
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls[0], "c:create");
  EXPECT_EQ(calls[1], "c:enable");
  EXPECT_EQ(calls[2], "c:begin");
}

TEST_F(Lifecycle, DestroyWaitsForTheEndOfTheFrameAndEmptiesRefs) {
  Recorder* r = MakeRecorder("a");
  rt::Ref<Recorder> ref = r;
  rt::Ref<rt::SceneObject> objRef = &r->gameObject();
  Frames(1);
  calls.clear();
  // Only marks the object. The next frame still runs its physics, frame and late callbacks, then
  // disables and destroys it.
  rt::Destroy(&r->gameObject());
  EXPECT_TRUE(ref);  // still there for the rest of the frame
  Frames(1);
  // From here the raw pointer r dangles, while the refs turn empty and can still be asked.
  EXPECT_FALSE(ref);
  EXPECT_FALSE(objRef);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:physics", "a:frame", "a:late", "a:disable", "a:destroy"}));
}

TEST_F(Lifecycle, TemplatesMakeIndependentCopies) {
  // The builder opens no scope of its own but sets the tag after AddComponent. The expected
  // "t:create" therefore needs Instantiate to hold the callbacks back until the builder has
  // returned.
  rt::RegisterTemplate("Thing", [](rt::Transform* parent) {
    auto* o = rt::SceneObject::Create("Thing", parent);
    rt::SceneObject::Create("Part", o);
    o->AddComponent<Recorder>()->tag = "t";
    return o;
  });
  auto* a = rt::Instantiate("Thing", rt::Vec3{1, 2, 3}, rt::Quat::Identity());
  auto* b = rt::Instantiate("Thing");
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  // If the copies shared their child, the rename would make the lookup on b fail.
  a->transform().Find("Part")->gameObject().name = "Renamed";
  EXPECT_NE(b->transform().Find("Part"), nullptr);
  EXPECT_EQ(a->transform().position(), (rt::Vec3{1, 2, 3}));
  EXPECT_EQ(calls, (std::vector<std::string>{"t:create", "t:enable", "t:create", "t:enable"}));
  EXPECT_EQ(rt::Instantiate("Nope"), nullptr);
}

TEST_F(Lifecycle, LookupsSeeOnlyActiveObjects) {
  Recorder* a = MakeRecorder("a");
  a->gameObject().tag = "Player";
  EXPECT_EQ(rt::FindWithTag("Player"), &a->gameObject());
  EXPECT_EQ(rt::FindByName("a"), &a->gameObject());
  EXPECT_EQ(rt::FindObjectOfType<Recorder>(), a);
  a->gameObject().SetActive(false);
  EXPECT_EQ(rt::FindWithTag("Player"), nullptr);
  // Passing true includes inactive objects in the search.
  EXPECT_EQ(rt::FindObjectOfType<Recorder>(true), a);
}

TEST_F(Lifecycle, TransformHierarchyKeepsWorldPose) {
  auto* p = rt::SceneObject::Create("p");
  auto* c = rt::SceneObject::Create("c");
  p->transform().SetPosition({10, 0, 0});
  p->transform().SetRotation(rt::Quat::Euler(0, 90, 0));
  c->transform().SetPosition({10, 0, 5});
  // SetParent keeps the world position and works out a new local one. The child lies 5 along world
  // +Z from the parent; the parent's own +X points along world -Z after its turn, so the local x
  // becomes -5.
  c->transform().SetParent(&p->transform());
  rt::Vec3 w = c->transform().position();
  EXPECT_NEAR(w.x, 10, 1e-4);
  EXPECT_NEAR(w.z, 5, 1e-4);
  // Forward (+Z) of a parent turned 90 degrees about Y points along +X.
  rt::Vec3 f = p->transform().forward();
  EXPECT_NEAR(f.x, 1, 1e-5);
  EXPECT_NEAR(c->transform().localPosition().x, -5, 1e-4);
  rt::Vec3 e = rt::Quat::Euler(10, 200, 30).EulerAngles();
  EXPECT_NEAR(e.x, 10, 1e-3);
  // Angles come back in the 0 to 360 range here, so 200 must not turn into -160.
  EXPECT_NEAR(e.y, 200, 1e-3);
  EXPECT_NEAR(e.z, 30, 1e-3);
}

}  // namespace
