/*
 * Runs coroutine routines on a host component and steps the engine frame by frame to see when each
 * wait ends. StartRoutine runs a body at once up to its first wait; after that Frames() moves time
 * on, and the host's log shows what ran and in which order. A default frame is 1/60 s, so the
 * frame counts are picked to land just before or just after a wait is due.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "loop/Time.h"

namespace {

struct Host : rt::Behaviour {
  std::vector<std::string> log;
  double Now() const { return rt::Engine::Get().time().time; }
  rt::Routine WaitScaled(float s) {
    log.push_back("start");
    co_await rt::Wait(s);
    log.push_back("woke");
  }
  rt::Routine WaitReal(float s) {
    co_await rt::WaitRealtime(s);
    log.push_back("real");
  }
  rt::Routine Child() {
    log.push_back("child");
    co_await rt::NextFrame();
    log.push_back("child-done");
  }
  rt::Routine Parent() {
    co_await Child();
    log.push_back("parent");
  }
  rt::Routine Instant() {
    log.push_back("instant");
    co_return;
  }
  rt::Routine ParentOfInstant() {
    co_await Instant();
    log.push_back("after-instant");
  }
  rt::Routine Loop() {
    // Has no end of its own, so it ticks once a frame until it is stopped or its object is
    // deactivated.
    for (;;) {
      co_await rt::NextFrame();
      log.push_back("tick");
    }
  }
  rt::Routine EndAndStep() {
    co_await rt::NextPhysicsStep();
    log.push_back("step");
    co_await rt::EndOfFrame();
    log.push_back("end");
  }
};

Host* MakeHost() {
  auto* o = rt::SceneObject::Create("host");
  return o->AddComponent<Host>();
}

using Routines = EngineTest;

TEST_F(Routines, RunAtOnceUpToTheFirstWaitThenOnScaledTime) {
  Host* h = MakeHost();
  h->StartRoutine(h->WaitScaled(0.5f));
  EXPECT_EQ(h->log, (std::vector<std::string>{"start"}));
  Frames(29);  // 0.483 s
  EXPECT_EQ(h->log.size(), 1u);
  Frames(1);
  EXPECT_EQ(h->log.back(), "woke");
}

TEST_F(Routines, ZeroTimeScaleFreezesScaledWaitsButNotRealtime) {
  Host* h = MakeHost();
  h->StartRoutine(h->WaitScaled(0.1f));
  h->StartRoutine(h->WaitReal(0.1f));
  rt::Time::SetTimeScale(0);
  Frames(60);
  EXPECT_EQ(h->log, (std::vector<std::string>{"start", "real"}));
  rt::Time::SetTimeScale(1);
  // The scaled wait made no progress while time stood still, so it still needs its full 0.1 s: 7
  // frames give about 0.117 s.
  Frames(7);
  EXPECT_EQ(h->log.back(), "woke");
}

TEST_F(Routines, AWaitShorterThanAFrameLastsOneFrame) {
  Host* h = MakeHost();
  Frames(1);
  h->StartRoutine(h->WaitScaled(0.0001f));
  EXPECT_EQ(h->log.size(), 1u);
  Frames(1);
  EXPECT_EQ(h->log.back(), "woke");
}

TEST_F(Routines, DeactivatingStopsRoutinesDisablingDoesNot) {
  Host* h = MakeHost();
  h->StartRoutine(h->Loop());
  Frames(2);
  h->SetEnabled(false);
  Frames(2);
  // Two ticks from before the component was disabled and two from after it.
  EXPECT_EQ(h->log.size(), 4u);
  h->gameObject().SetActive(false);
  // Activating the object again does not bring the routine back: the log stays at 4 and the
  // scheduler holds nothing.
  h->gameObject().SetActive(true);
  Frames(3);
  EXPECT_EQ(h->log.size(), 4u);
  EXPECT_EQ(engine().scheduler().ActiveCount(), 0u);
}

TEST_F(Routines, StopAllAndStopOne) {
  Host* h = MakeHost();
  rt::RoutineId a = h->StartRoutine(h->Loop());
  h->StartRoutine(h->WaitScaled(0.05f));
  h->StopRoutine(a);
  // Five frames are about 0.083 s, past the 0.05 s wait. The loop was stopped before its first
  // tick, so it left nothing in the log.
  Frames(5);
  EXPECT_EQ(h->log, (std::vector<std::string>{"start", "woke"}));
  h->StartRoutine(h->Loop());
  h->StartRoutine(h->Loop());
  h->StopAllRoutines();
  Frames(2);
  EXPECT_EQ(h->log.size(), 2u);
}

TEST_F(Routines, AwaitingARoutineRunsItFirst) {
  Host* h = MakeHost();
  h->StartRoutine(h->Parent());
  // The child runs inside StartRoutine up to its own wait, and the parent stays suspended until
  // the child has finished.
  EXPECT_EQ(h->log, (std::vector<std::string>{"child"}));
  Frames(1);
  EXPECT_EQ(h->log, (std::vector<std::string>{"child", "child-done", "parent"}));
  h->log.clear();
  h->StartRoutine(h->ParentOfInstant());
  // A child that never waits does not cost its parent a frame: both entries are there before any
  // frame runs.
  EXPECT_EQ(h->log, (std::vector<std::string>{"instant", "after-instant"}));
}

TEST_F(Routines, PhysicsStepAndEndOfFrameWaits) {
  Host* h = MakeHost();
  h->StartRoutine(h->EndAndStep());
  // A single 0.02 s frame is long enough for a physics step, and the step comes before the end of
  // that same frame.
  Frames(1, 0.02f);
  EXPECT_EQ(h->log, (std::vector<std::string>{"step", "end"}));
}

TEST_F(Routines, InvokeRunsAfterScaledDelayAndDiesWithTheObject) {
  Host* h = MakeHost();
  int fired = 0;
  h->Invoke([&] { ++fired; }, 0.1f);
  Frames(5);
  EXPECT_EQ(fired, 0);
  Frames(2);
  EXPECT_EQ(fired, 1);
  h->Invoke([&] { ++fired; }, 0.05f);
  rt::Destroy(&h->gameObject());
  // Ten frames are about 0.167 s, well past the 0.05 s delay, so only the destroyed object can
  // have kept the call from running.
  Frames(10);
  EXPECT_EQ(fired, 1);
}

TEST_F(Routines, WaitUntilPollsEachFrame) {
  Host* h = MakeHost();
  bool flag = false;
  struct Local {
    // The host and the flag come in as parameters because a coroutine keeps copies of its
    // parameters across waits. Captures of a lambda coroutine would live in the lambda object,
    // which may be gone by the time the routine resumes.
    static rt::Routine Run(Host* host, bool* f) {
      co_await rt::WaitUntil{[f] { return *f; }};
      host->log.push_back("until");
    }
  };
  h->StartRoutine(Local::Run(h, &flag));
  Frames(3);
  EXPECT_TRUE(h->log.empty());
  flag = true;
  Frames(1);
  EXPECT_EQ(h->log, (std::vector<std::string>{"until"}));
}

}  // namespace
