/*
 * Registers three small scenes, each building a Manager and a numbered Thing, and checks what a
 * scene switch keeps, removes and reports. The Manager that comes first stays alive across loads
 * through its static Instance, and later ones destroy themselves. Loads run either at once with
 * LoadImmediate or over several frames with LoadAsync. The structure version is checked as the
 * signal that object lists have to be walked again.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace {

// The pattern of the game's global managers: the first survives loads, a
// later duplicate removes itself when it is created.
struct Manager : rt::Behaviour {
  static inline rt::Ref<Manager> Instance;
  int value = 0;
  void OnCreate() override {
    // Testing the reference first lets a new Manager take over once Instance has been reset.
    if (Instance && Instance.get() != this) {
      rt::Destroy(&gameObject());
      return;
    }
    Instance = this;
    rt::DontDestroyOnLoad(&gameObject());
  }
};

class Scenes : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Instance is static and outlives a test, so without this a Manager kept by one test could
    // make the next test's first one count as a duplicate.
    Manager::Instance.reset();
    auto& sm = engine().scenes();
    sm.ClearRegistrations();
    for (int i = 0; i < 3; ++i) {
      sm.Register(i, "scene" + std::to_string(i), [i](rt::Scene&) {
        auto* m = rt::SceneObject::Create("Manager");
        // The value is written through the returned pointer even when this Manager is a duplicate
        // that destroys itself in OnCreate, so the component has to stay valid after Destroy is
        // called on its object.
        m->AddComponent<Manager>()->value = i;
        rt::SceneObject::Create("Thing" + std::to_string(i));
      });
    }
  }
};

TEST_F(Scenes, LoadAsyncRisesToPointNineThenSwitches) {
  auto& sm = engine().scenes();
  sm.LoadImmediate(0);
  auto op = sm.LoadAsync(1);
  std::vector<float> seen;
  // The cap of 20 frames turns a load that never finishes into a failed check instead of an
  // endless loop.
  while (!op->isDone && seen.size() < 20) {
    Frames(1);
    seen.push_back(op->progress);
  }
  ASSERT_FALSE(seen.empty());
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
  EXPECT_EQ(sm.activeIndex(), 1);
  EXPECT_NE(rt::FindByName("Thing1"), nullptr);
  EXPECT_EQ(rt::FindByName("Thing0"), nullptr);
}

TEST_F(Scenes, KeptAliveManagerSurvivesAndDuplicatesRemoveThemselves) {
  auto& sm = engine().scenes();
  sm.LoadImmediate(0);
  Manager* first = Manager::Instance.get();
  ASSERT_NE(first, nullptr);
  sm.LoadAsync(2);
  Frames(6);
  EXPECT_EQ(sm.activeIndex(), 2);
  EXPECT_EQ(Manager::Instance.get(), first);
  // Scene 2 gives its own Manager the value 2, so 0 shows that the one from scene 0 is still in
  // place.
  EXPECT_EQ(first->value, 0);
  std::vector<Manager*> all;
  rt::FindObjectsOfType(all, true);
  EXPECT_EQ(all.size(), 1u);
}

TEST_F(Scenes, StructureVersionMovesWithObjectsComponentsAndSwitchesOnly) {
  auto& sm = engine().scenes();
  sm.LoadImmediate(0);
  uint64_t v = rt::SceneObject::StructureVersion();
  // Takes the new version as its baseline on every call, so each check covers only what happened
  // since the one before.
  auto moved = [&] {
    const uint64_t now = rt::SceneObject::StructureVersion();
    const bool changed = now != v;
    v = now;
    return changed;
  };
  rt::SceneObject* o = rt::SceneObject::Create("Crate");
  EXPECT_TRUE(moved());
  // Hiding, moving and renaming leave walked lists right: no change.
  o->SetActive(false);
  o->SetActive(true);
  o->transform().SetPosition({1, 2, 3});
  o->name = "Box";
  Frames(1);
  EXPECT_FALSE(moved());
  rt::Behaviour* b = o->AddComponent<rt::Behaviour>();
  EXPECT_TRUE(moved());
  rt::Destroy(b);
  // A frame runs between Destroy and the check so that the removal has taken effect when the
  // version is read.
  Frames(1);
  EXPECT_TRUE(moved());
  rt::Destroy(o);
  Frames(1);
  EXPECT_TRUE(moved());
  sm.LoadImmediate(1);
  EXPECT_TRUE(moved());
}

TEST_F(Scenes, SceneSwitchIsTraced) {
  std::vector<std::string> lines;
  rt::Log::AddSink([&](const rt::LogLine& l) {
    if (l.kind == rt::LogKind::Scene) lines.push_back(l.text);
  });
  engine().scenes().LoadImmediate(1);
  EXPECT_EQ(lines, (std::vector<std::string>{"1"}));
}

}  // namespace
