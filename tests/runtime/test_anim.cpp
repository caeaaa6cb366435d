/*
 * Tests the animator as a state machine driven by JSON controllers. Most tests build a "Lion" with
 * Make(), set parameters, let frames pass and then read back the state, the events, the movement
 * or the clip weights. Parse() turns text into a controller without touching the disk, while one
 * test goes through the content directory and its cache. Events reach the fixture's list through a
 * Listener, but only for operations a test has exposed. The remaining tests cover the error
 * messages for bad controllers and the dump.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "LeafTempDir.h"
#include "anim/Animator.h"
#include "content/Content.h"
#include "physics/RigidBody.h"

namespace {

using namespace rt;

// The behaviour that receives animation events.
struct Listener : Behaviour {
  // Borrowed, not owned. It must be set before an exposed operation runs, since the handler uses
  // it unchecked.
  std::vector<std::string>* log = nullptr;
  void Expose(const std::string& op) {
    // The name is captured by copy because the handler outlives the argument.
    RegisterOperation(op, [this, op] { log->push_back(op); });
  }
};

// The name ends up in the path given to the reader, so errors from a controller called "bad" begin
// with content/animators/bad.json.
std::shared_ptr<const AnimatorController> Parse(const std::string& text, const std::string& name = "test") {
  const Json json = Json::parse(text);
  return anim::ParseController(ContentReader(json, "content/animators/" + name + ".json"), name);
}

// Text that is wrongly accepted yields "(no error)", which then fails the caller's check for the
// file path. Only ContentError is caught; other exceptions, such as one for malformed JSON, go on
// to the test.
std::string ErrorOf(const std::string& text) {
  try {
    Parse(text, "bad");
  } catch (const ContentError& e) {
    return e.what();
  }
  return "(no error)";
}

// The tests work out their expected numbers from this controller, so changing a length, threshold,
// root speed or exit time means reworking them. Claw needs both the Attack trigger and a positive
// AttackNum, and Jump can be entered from any state.
const char* kLion = R"({
  "parameters": [
    {"name": "vertical", "type": "float"},
    {"name": "SpeedMultiplier", "type": "float", "default": 1},
    {"name": "Fly", "type": "bool", "default": 0},
    {"name": "AttackNum", "type": "int", "default": 0},
    {"name": "Jump", "type": "trigger"},
    {"name": "Attack", "type": "trigger"}
  ],
  "states": [
    {"name": "Locomotion", "loop": true, "speedParameter": "SpeedMultiplier",
     "blend": {"parameter": "vertical", "entries": [
       {"threshold": 0, "clip": "idle", "length": 2.0, "rootSpeed": 0},
       {"threshold": 0.5, "clip": "walk", "length": 1.0, "rootSpeed": 2},
       {"threshold": 1, "clip": "run", "length": 0.5, "rootSpeed": 8}]}},
    {"name": "Jump", "clip": "jump", "length": 1.0, "rootSpeed": 3},
    {"name": "Claw", "clip": "claw1", "length": 0.5},
    {"name": "Flying", "clip": "fly", "length": 1.0, "loop": true}
  ],
  "transitions": [
    {"from": "Locomotion", "to": "Claw", "duration": 0,
     "conditions": [{"param": "Attack", "op": "trigger"}, {"param": "AttackNum", "op": ">", "value": 0}]},
    {"from": "Any", "to": "Jump", "duration": 0, "conditions": [{"param": "Jump", "op": "trigger"}]},
    {"from": "Jump", "to": "Locomotion", "exitTime": 0.9, "duration": 0.2},
    {"from": "Claw", "to": "Locomotion", "exitTime": 1, "duration": 0},
    {"from": "Locomotion", "to": "Flying", "duration": 0, "conditions": [{"param": "Fly", "op": "true"}]},
    {"from": "Flying", "to": "Locomotion", "duration": 0, "conditions": [{"param": "Fly", "op": "false"}]}
  ],
  "events": [
    {"state": "Locomotion", "clip": "walk", "time": 0.25, "operation": "PlayFootSound"},
    {"state": "Jump", "time": 0.5, "operation": "ApplyUpForces"}
  ]
})";

class AnimTest : public EngineTest {
 protected:
  // The listener exposes no operation yet, so events go unheard until a test calls Expose(). After
  // several calls, the listener member points to the latest one.
  Animator* Make(const char* json = kLion, SceneObject* parent = nullptr) {
    SceneObject* o = SceneObject::Create("Lion", parent);
    listener = o->AddComponent<Listener>();
    listener->log = &events;
    auto* a = o->AddComponent<Animator>();
    a->SetController(Parse(json));
    return a;
  }
  std::vector<std::string> events;
  Listener* listener = nullptr;
};

TEST_F(AnimTest, ParametersKeepTheirTypesAndDefaults) {
  Animator* a = Make();
  EXPECT_FLOAT_EQ(a->GetFloat("SpeedMultiplier"), 1.0f);
  a->SetFloat("vertical", 0.75f);
  a->SetBool("Fly", true);
  a->SetInteger("AttackNum", 3);
  a->SetTrigger("Jump");
  EXPECT_FLOAT_EQ(a->GetFloat("vertical"), 0.75f);
  EXPECT_TRUE(a->GetBool("Fly"));
  EXPECT_EQ(a->GetInteger("AttackNum"), 3);
  EXPECT_TRUE(a->GetTrigger("Jump"));
  a->ResetTrigger("Jump");
  EXPECT_FALSE(a->GetTrigger("Jump"));
  // Names the controller does not know read as nothing until set.
  EXPECT_FALSE(a->HasParameter("Roar"));
  EXPECT_EQ(a->GetFloat("Roar"), 0.0f);
  a->SetBool("Roar", true);
  EXPECT_TRUE(a->GetBool("Roar"));
  Json d;
  a->Describe(d);
  // The dump keeps each value's type: a number for the integer, and true for Roar, which the
  // controller never declared.
  EXPECT_EQ(d["parameters"]["AttackNum"], 3);
  EXPECT_EQ(d["parameters"]["Roar"], true);
  EXPECT_EQ(d["state"], "Locomotion");
}

TEST_F(AnimTest, ValuesSetBeforeTheControllerSurviveIt) {
  SceneObject* o = SceneObject::Create("Wings");
  auto* a = o->AddComponent<Animator>();
  // The controller declares a default of 1 for this parameter, and the value set earlier must win
  // over it. The "fly" below differs in case from the declared "Fly", so an undeclared value is
  // covered as well.
  a->SetFloat("SpeedMultiplier", 1.15f);
  a->SetBool("fly", true);
  a->SetController(Parse(kLion));
  EXPECT_FLOAT_EQ(a->GetFloat("SpeedMultiplier"), 1.15f);
  EXPECT_TRUE(a->GetBool("fly"));
}

TEST_F(AnimTest, AnObjectSwitchedOffAndOnStartsAgainFromTheDefaultState) {
  SceneObject* parent = SceneObject::Create("Pool");
  Animator* a = Make(kLion, parent);
  a->SetFloat("SpeedMultiplier", 0.1f);
  a->SetBool("Fly", true);
  a->SetInteger("AttackNum", 2);
  a->SetBool("Roar", true);  // one the controller does not declare
  a->SetTrigger("Jump");
  // 20 frames are a third of a second, well before the jump's exit at 0.9 s.
  Frames(20);
  ASSERT_EQ(a->currentState(), "Jump");
  // No transition out of Jump uses this trigger, so it is still pending when the object is
  // switched off and there is something to clear.
  a->SetTrigger("Attack");

  // Through the parent (a pooled creature) and through the object itself.
  for (SceneObject* off : {parent, &a->gameObject()}) {
    // The first round switches the parent, the second the object itself. Each round ends in Jump,
    // so the second also has a state to reset.
    off->SetActive(false);
    off->SetActive(true);
    EXPECT_EQ(a->currentState(), "Locomotion");
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.0f);
    EXPECT_FALSE(a->IsInTransition());
    EXPECT_FLOAT_EQ(a->GetFloat("SpeedMultiplier"), 1.0f);
    EXPECT_FALSE(a->GetBool("Fly"));
    EXPECT_EQ(a->GetInteger("AttackNum"), 0);
    EXPECT_FALSE(a->GetBool("Roar"));
    EXPECT_FALSE(a->GetTrigger("Attack"));
    EXPECT_FALSE(a->GetTrigger("Jump"));
    // And it plays on from there.
    a->SetTrigger("Jump");
    Frames(1);
    EXPECT_EQ(a->currentState(), "Jump");
  }
  // Values set while switched off are the ones it comes back with.
  a->gameObject().SetActive(false);
  a->SetInteger("AttackNum", 5);
  a->gameObject().SetActive(true);
  EXPECT_EQ(a->GetInteger("AttackNum"), 5);
}

TEST_F(AnimTest, ATriggerIsUsedUpOnlyByTheTransitionThatFires) {
  Animator* a = Make();
  // Claw needs AttackNum > 0 as well, so only Jump can fire.
  a->SetTrigger("Attack");
  a->SetTrigger("Jump");
  Frames(1);
  EXPECT_EQ(a->currentState(), "Jump");
  EXPECT_FALSE(a->GetTrigger("Jump"));
  EXPECT_TRUE(a->GetTrigger("Attack"));
  // It waits until a transition can use it: after the jump, with an attack counted.
  a->SetInteger("AttackNum", 1);
  // 0.9 s is 54 frames at 60 per second; one more frame and the transition has begun.
  Frames(55);  // 0.9 s: the jump's exit time
  EXPECT_TRUE(a->IsInTransition());
  EXPECT_EQ(a->nextState(), "Locomotion");
  int frames = 0;
  // The limit ends the loop if the blend never finishes; the count below would then fail.
  while (a->IsInTransition() && frames < 100) {
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(frames, 12);  // the 0.2 s blend
  EXPECT_EQ(a->currentState(), "Locomotion");
  // Claw can only be entered from Locomotion, so the waiting trigger gets its chance once the
  // blend is over, and with no duration the change takes a single frame.
  Frames(1);
  EXPECT_EQ(a->currentState(), "Claw");
  EXPECT_FALSE(a->GetTrigger("Attack"));
}

TEST_F(AnimTest, AnyStateTransitionsDoNotRestartTheStatePlaying) {
  Animator* a = Make();
  a->SetTrigger("Jump");
  Frames(30);
  const float t = a->normalizedTime();
  // "Any" would match Jump as well, but a transition into the state already playing is passed
  // over. Nothing fires, so the trigger stays set.
  a->SetTrigger("Jump");
  Frames(1);
  EXPECT_EQ(a->currentState(), "Jump");
  EXPECT_GT(a->normalizedTime(), t);  // not started over
  EXPECT_TRUE(a->GetTrigger("Jump"));
}

TEST_F(AnimTest, BoolConditionsSwitchBackAndForth) {
  Animator* a = Make();
  a->SetBool("Fly", true);
  Frames(1);
  EXPECT_EQ(a->currentState(), "Flying");
  a->SetBool("Fly", false);
  Frames(1);
  EXPECT_EQ(a->currentState(), "Locomotion");
}

TEST_F(AnimTest, EventsFireOncePerLoopAtTheirClipTime) {
  Animator* a = Make();
  listener->Expose("PlayFootSound");
  a->SetFloat("vertical", 0.5f);  // all walk: 1 s loops, a step at 0.25 s
  // Two loops of 1 s cross the step at 0.25 s and at 1.25 s, which makes two events.
  Frames(20, 0.1f);               // 2 s
  EXPECT_EQ(events.size(), 2u);
  // A long step (3 s) still fires once per loop it passes.
  events.clear();
  // A single call, so the three events come from counting the loops passed and not from looking at
  // where the time ends up.
  a->Advance(3.0f);
  EXPECT_EQ(events.size(), 3u);
  // Mostly running: the walk clip no longer leads, so its step is silent.
  events.clear();
  // 0.9 lies between walk at 0.5 and run at 1, so run weighs (0.9 - 0.5) / 0.5 = 0.8 and walk 0.2.
  a->SetFloat("vertical", 0.9f);
  Frames(30, 0.1f);
  EXPECT_TRUE(events.empty());
}

TEST_F(AnimTest, EventsOfAOneShotStateFireOnceAndUnheardOnesWarnOnce) {
  Animator* a = Make();
  a->SetTrigger("Jump");
  // Two seconds cover the jump up to its exit at 0.9 s and the 0.2 s blend. The lion is back in
  // Locomotion by then, which the second jump below needs in order to start.
  Frames(120);  // the jump and a good while after
  EXPECT_TRUE(events.empty());
  std::size_t warnings = 0;
  // The log was emptied in SetUp, so only warnings from this test are counted.
  for (const LogLine& l : Log::Recent())
    if (l.kind == LogKind::Warn && l.text == "Lion: animation event \"ApplyUpForces\" has no receiver") ++warnings;
  EXPECT_EQ(warnings, 1u);
  listener->Expose("ApplyUpForces");
  a->SetTrigger("Jump");
  Frames(120);
  // Comparing the whole list also shows that the event heard by nobody was not kept and delivered
  // late.
  EXPECT_EQ(events, (std::vector<std::string>{"ApplyUpForces"}));
}

TEST_F(AnimTest, EventsCanGoUpToTheParents) {
  SceneObject* root = SceneObject::Create("Lion");
  auto* l = root->AddComponent<Listener>();
  l->log = &events;
  l->Expose("ApplyUpForces");
  SceneObject* model = SceneObject::Create("Model", root);
  auto* a = model->AddComponent<Animator>();
  a->SetController(Parse(kLion));
  // The listener sits on the root and the animator on its child, so without this flag the event
  // would not get as far as the listener.
  a->eventsToParents = true;
  a->Play("Jump");
  // 40 frames are 0.67 s: past the event at 0.5 s and short of the exit at 0.9 s.
  Frames(40);
  EXPECT_EQ(events, (std::vector<std::string>{"ApplyUpForces"}));
}

TEST_F(AnimTest, RootMotionMovesTheBodySpeedTimesTime) {
  Animator* a = Make();
  Transform& t = a->transform();
  t.SetRotation(Quat::Euler(0, 90, 0));  // facing +X
  a->applyRootMotion = true;
  a->speed = 1.5f;
  a->SetFloat("SpeedMultiplier", 1.2f);
  a->SetFloat("vertical", 0.5f);  // walk: 2 m/s
  Frames(60);
  // All factors multiply: 2 m/s from the clip, 1.5 from the animator and 1.2 from the speed
  // parameter give 3.6 m in one second. The 90 degree turn sends the forward movement along x.
  EXPECT_NEAR(t.position().x, 2.0f * 1.5f * 1.2f, 1e-3f);
  EXPECT_NEAR(t.position().z, 0.0f, 1e-4f);
  EXPECT_NEAR(a->rootVelocity(), 3.6f, 1e-4f);
  // Half way between walk and run: the root speed blends too.
  a->SetFloat("vertical", 0.75f);
  a->speed = 1.0f;
  a->SetFloat("SpeedMultiplier", 1.0f);
  Frames(1);
  // 0.75 is midway between walk at 2 m/s and run at 8 m/s, so the blended speed is 5 m/s.
  EXPECT_NEAR(a->rootVelocity(), 5.0f, 1e-4f);
  // Off: the body stays, the frame's motion is still reported.
  const Vec3 before = t.position();
  a->applyRootMotion = false;
  Frames(10);
  EXPECT_EQ(t.position(), before);
  EXPECT_NEAR(a->deltaPosition.x, 5.0f / 60.0f, 1e-4f);
  // Paused game: nothing moves.
  a->applyRootMotion = true;
  Time::SetTimeScale(0);
  Frames(10);
  EXPECT_EQ(t.position(), before);
  // The time scale is not part of the animator, so it is put back by hand.
  Time::SetTimeScale(1);
}

TEST_F(AnimTest, RootMotionDrivesASimulatedBodyByItsVelocity) {
  Animator* a = Make();
  auto* body = a->gameObject().AddComponent<RigidBody>();
  body->SetUseGravity(false);
  a->applyRootMotion = true;
  a->SetFloat("vertical", 0.5f);  // walk: 2 m/s
  Frames(60);
  EXPECT_NEAR(body->velocity().z, 2.0f, 1e-3f);
  // Physics moves the body in steps of 0.02 s, or 0.04 m each at this speed, so the position gets
  // a wider margin than the velocity.
  EXPECT_NEAR(a->transform().position().z, 2.0f, 0.1f);
  a->SetFloat("vertical", 0.0f);  // standing: the body stops too
  Frames(2);
  EXPECT_NEAR(body->velocity().z, 0.0f, 1e-4f);
}

TEST_F(AnimTest, ARootMotionSinkTakesOverTheBody) {
  Animator* a = Make();
  a->applyRootMotion = true;
  a->SetFloat("vertical", 1.0f);
  Vec3 total{};
  // Returning true tells the animator that the movement has been dealt with, so the object itself
  // must stay at the origin.
  Animator::SetRootMotionSink([&](Animator&, Vec3 d, float) {
    total += d;
    return true;
  });
  Frames(30);
  // The sink is shared by all animators and refers to a local variable, so it has to be removed
  // before the test returns.
  Animator::SetRootMotionSink(nullptr);
  EXPECT_EQ(a->transform().position(), Vec3{});
  // 30 frames at the run's 8 m/s are half a second, or 4 m.
  EXPECT_NEAR(total.z, 8.0f * 0.5f, 1e-3f);
}

TEST_F(AnimTest, ClipWeightsFollowTheBlendAndTheCrossFade) {
  Animator* a = Make();
  // Midway between idle at 0 and walk at 0.5, so each gets half. Run has no weight and is not
  // listed.
  a->SetFloat("vertical", 0.25f);
  std::vector<Animator::ClipWeight> w;
  a->GetClipWeights(w);
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(*w[0].clip, "idle");
  EXPECT_FLOAT_EQ(w[0].weight, 0.5f);
  EXPECT_EQ(*w[1].clip, "walk");
  ASSERT_TRUE(a->CrossFade("Claw", 0.5f));
  Frames(15);  // half way
  // The list is refilled, not added to. Halfway through the fade the two old clips drop to 0.25
  // each and claw1 has 0.5, which still sums to 1.
  a->GetClipWeights(w);
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(*w[2].clip, "claw1");
  EXPECT_NEAR(w[2].weight, 0.5f, 1e-4f);
  float sum = 0;
  for (auto& c : w) sum += c.weight;
  EXPECT_NEAR(sum, 1.0f, 1e-5f);
}

TEST_F(AnimTest, ControllersLoadFromContentByName) {
  LeafTempDir dir;
  std::filesystem::create_directories(dir.Path() / "animators");
  std::ofstream(dir.Path() / "animators" / "lion.json") << kLion;
  // Valid except for the transition's target, a state that does not exist, so checking all content
  // must report exactly one problem.
  std::ofstream(dir.Path() / "animators" / "broken.json")
      << R"({"states": [{"name": "Idle", "clip": "idle", "length": 1}],
            "transitions": [{"from": "Idle", "to": "Rnu", "exitTime": 1}]})";
  Content::SetRoot(dir.Path().string());
  // Controllers are cached by name, so a "lion" loaded earlier would hide the one just written.
  anim::ClearControllerCache();
  SceneObject* o = SceneObject::Create("Lion");
  auto* a = o->AddComponent<Animator>();
  a->SetController("lion");
  EXPECT_EQ(a->controller()->name, "lion");
  // Comparing addresses shows that both requests got the same object.
  EXPECT_EQ(a->controller(), anim::LoadController("lion").get());  // parsed once
  anim::RegisterContentValidators();
  const auto problems = Content::CheckAll();
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], "content/animators/broken.json: field \"transitions[0].to\": unknown state \"Rnu\"");
  EXPECT_THROW(a->SetController("missing"), ContentError);
  // The content root and the cache outlast the test, so both are reset before the temporary
  // directory is deleted.
  Content::Reset();
  anim::ClearControllerCache();
}

TEST(AnimContent, BadControllersNameTheFieldAndTheReason) {
  // Leaves the list of states open after one valid state. Whatever a case appends is therefore the
  // second, which is why the messages speak of states[1].
  const std::string head = R"({"parameters": [{"name": "v", "type": "float"}, {"name": "go", "type": "trigger"}],
                              "states": [{"name": "Idle", "clip": "idle", "length": 1}, )";
  struct Case {
    std::string json;
    std::string message;
  };
  // Apart from the first and the last, each case completes the text above and breaks one rule. The
  // misspelt "lenght" is deliberate: an unknown field has to be reported, not ignored.
  const std::vector<Case> cases = {
      {R"({"states": []})", "field \"states\": expected a list of at least 1"},
      {head + R"({"name": "Run", "clip": "run"}]})", "field \"states[1].length\""},
      {head + R"({"name": "Idle", "clip": "x", "length": 1}]})", "field \"states[1].name\": duplicate state \"Idle\""},
      {head + R"({"name": "R", "clip": "r", "length": 1, "speedParameter": "go"}]})",
       "field \"states[1].speedParameter\": parameter \"go\" is not a float"},
      {head + R"({"name": "B", "blend": {"parameter": "v", "entries": [
          {"threshold": 1, "clip": "a", "length": 1}, {"threshold": 0.5, "clip": "b", "length": 1}]}}]})",
       "field \"states[1].blend.entries[1].threshold\": thresholds must rise"},
      {head + R"({"name": "R", "clip": "r", "length": 1}], "transitions": [{"from": "Idle", "to": "R"}]})",
       "field \"transitions[0]\": a transition needs conditions or an exitTime"},
      {head + R"({"name": "R", "clip": "r", "length": 1}], "transitions": [{"from": "Walk", "to": "R", "exitTime": 1}]})",
       "field \"transitions[0].from\": unknown state \"Walk\""},
      {head + R"({"name": "R", "clip": "r", "length": 1}], "transitions": [{"from": "Any", "to": "R",
          "conditions": [{"param": "speed", "op": ">", "value": 1}]}]})",
       "field \"transitions[0].conditions[0].param\": unknown parameter \"speed\""},
      {head + R"({"name": "R", "clip": "r", "length": 1}], "transitions": [{"from": "Any", "to": "R",
          "conditions": [{"param": "v", "op": "trigger"}]}]})",
       "field \"transitions[0].conditions[0].op\": \"trigger\" needs a trigger parameter"},
      {head + R"({"name": "R", "clip": "r", "length": 1}], "transitions": [{"from": "Any", "to": "R",
          "conditions": [{"param": "v", "op": ">"}]}]})",
       "field \"transitions[0].conditions[0].value\""},
      {head + R"({"name": "R", "clip": "r", "length": 1}], "events": [{"state": "R", "time": 2, "operation": "X"}]})",
       "field \"events[0].time\": expected number in 0..1"},
      {head + R"({"name": "R", "clip": "r", "length": 1, "lenght": 2}]})", "field \"states[1].lenght\""},
      {R"({"parameters": [{"name": "b", "type": "bool", "default": 2}],
           "states": [{"name": "Idle", "clip": "idle", "length": 1}]})",
       "field \"parameters[0].default\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const std::string msg = ErrorOf(c.json);
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(msg.rfind("content/animators/bad.json: ", 0), 0u) << msg;
    EXPECT_NE(msg.find(c.message), std::string::npos) << msg;
  }
}

TEST_F(AnimTest, DumpListsAnimatorsByObjectName) {
  Make();
  // Both objects are called "Lion"; the dump keys its entries by name, so the second gets a number
  // added and does not overwrite the first.
  Make()->SetInteger("AttackNum", 2);
  Json out;
  anim::WriteDump(out);
  EXPECT_EQ(out["Lion"]["state"], "Locomotion");
  EXPECT_EQ(out["Lion (2)"]["parameters"]["AttackNum"], 2);
}

}  // namespace
