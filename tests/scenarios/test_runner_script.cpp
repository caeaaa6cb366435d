// savanna-sim's script: parsing, timing, controls and checks.
#include "test_runner_fixture.h"

#include <cmath>

#include "Autopilot.h"
#include "camera/CameraBrain.h"
#include "camera/VirtualCamera.h"

namespace {

using runner_test::Sim;

// Lines of `out` containing `text`.
int Count(const std::string& out, const std::string& text) {
  // Counts occurrences, which equals the number of lines as long as the text appears at most once
  // in each.
  int n = 0;
  for (size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1)) ++n;
  return n;
}

TEST(RunnerScript, BadLinesExitTwoWithTheirNumberAndText) {
  const char* bad[] = {
      "press Go",                              // no time
      "at soon press Go",                      // time not a number
      "at -1 press Go",                        // negative time
      "at 1 jump",                             // unknown command
      "at 1 press",                            // no name
      "at 1 axis Sideways 1",                  // unknown axis
      "at 1 axis Horizontal 2",                // past full deflection
      "at 1 steer moon",                       // unknown target
      "at 1 steer point 3",                    // missing Z
      "at 1 every 0 press Go for 2",           // no interval
      "at 1 every 1 press Go",                 // no duration
      "at 1 slider Volume loud",               // value not a number
      "at 1 tap-mark first",                   // index not a number
      "at 1 tap",                              // no name
      "at 1 drag List 0 300",                  // no "by"
      "at 1 drag by 0 300",                    // no name
      "at 1 drag List by up 300",              // not a number
      "at 1 drag List by 0 300 over -1",       // negative time
      "at 1 drag List by 0 300 over",          // no time
      "at 1 event Ticker",                     // no operation
      "at 1 expect scene == 0",                // not a pointer
      "at 1 expect /scene === 0",              // unknown operator
      "at 1 expect /scene ==",                 // no value
      "at 1 expect /lion/position ~= near",    // ~= needs numbers
      "at 1 until /scene == 0",                // no limit
      "at 1 until /scene == 0 within ever",    // limit not a number
      "at 1 type Name \"unterminated",         // bad quoting
  };
  for (const char* line : bad) {
    // The comment line counts too, so the bad line is number 3. The valid press before it would
    // leave a click in the output if lines ran as they were read.
    const std::string script = std::string("# a comment\nat 0 press Go\n") + line + "\nat 2 press Go\n";
    const auto r = Sim({}, script);
    EXPECT_EQ(r.status, 2) << line;
    EXPECT_NE(r.err.find("script line 3: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(line), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "") << "nothing runs before the whole script is read: " << line;
  }
}

TEST(RunnerScript, TargetsAndActionsTheGameDoesNotOfferAreRefusedBeforeTheStart) {
  // These are words the script knows, unlike "moon" above, but the test scene registers only
  // "destination" as a target. The error therefore depends on what was registered and not on the
  // grammar.
  for (const char* line : {"at 1 steer animal 2", "at 1 steer family"}) {
    const auto r = Sim({}, std::string("at 0 press Go\n") + line + "\n");
    EXPECT_EQ(r.status, 2) << line;
    EXPECT_NE(r.err.find("script line 2: the game offers no"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("Go clicked"), std::string::npos);
  }
  // Offered ones run.
  const auto r = Sim({}, "at 0 steer destination\nat 0.1 tap-mark 0\nat 0.2 tap-mark 3\n");
  // Marker 3 is well formed, and its handler refuses it only when called, so it ends as a warning
  // and leaves the status at 0.
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("[0.100] INFO tapped 0"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("[0.200] WARN tap-mark 3: no marker to tap"), std::string::npos) << r.out;
}

TEST(RunnerScript, PressClicksOnlyShownInteractableButtons) {
  // Locked is shown but not interactable, Hidden is inactive and Nobody does not exist; the runner
  // treats all three alike.
  const auto r = Sim({}, "at 0.5 press Go\nat 0.5 press Locked\nat 0.5 press Hidden\nat 0.5 press Nobody\n"
                         "at 0.5 expect /session/clicks == 1\n");
  EXPECT_EQ(r.status, 0) << r.out;
  // Matching the four lines as one string also checks their order and that nothing is logged
  // between them.
  EXPECT_NE(r.out.find("[0.500] INFO Go clicked 1\n"
                       "[0.500] WARN press Locked: not clickable\n"
                       "[0.500] WARN press Hidden: not clickable\n"
                       "[0.500] WARN press Nobody: not clickable\n"),
            std::string::npos)
      << r.out;
}

TEST(RunnerScript, CommandsAtOneTimeRunInFileOrderWhateverTheFileOrder) {
  // Ping stands first in the file but is due at 1 s, so the 0.5 s press overtakes it. The later
  // press shares its time and must stay behind it, so ordering by time has to keep ties in file
  // order. The comments, the blank line and the CRLF must not disturb this.
  const auto r = Sim({}, "at 1 event Ticker.Ping   # answers pong\n\n  # the first click\nat 0.5 press Go\r\nat 1 press Go\n");
  EXPECT_EQ(r.status, 0);
  const size_t a = r.out.find("[0.500] INFO Go clicked 1");
  const size_t b = r.out.find("[1.000] INFO pong");
  const size_t c = r.out.find("[1.000] INFO Go clicked 2");
  // npos is the largest size_t, so a missing last line would satisfy the comparisons below if it
  // were not ruled out first.
  ASSERT_NE(a, std::string::npos);
  ASSERT_NE(b, std::string::npos);
  ASSERT_NE(c, std::string::npos);
  EXPECT_LT(a, b);
  EXPECT_LT(b, c);
}

TEST(RunnerScript, FailedExpectPrintsBothValuesExitsOneAndTheRunGoesOn) {
  // At 0.5 s the ticker has not yet set the label, so it still reads "waiting". The third check
  // points at a value that does not exist, which must fail like a wrong value and not stop the
  // run.
  const auto r = Sim({}, "at 0.5 expect /scene == 2\n"
                         "at 0.5 expect /ui/texts/Status == \"ready\"\n"
                         "at 0.5 expect /lion/nothing > 1\n"
                         "at 1 press Go\n");
  // Status 1 means that the run took place and a check failed; 2 is for scripts refused before the
  // start.
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("[0.500] ERROR EXPECT FAIL /scene == 2 (got 0)\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("ERROR EXPECT FAIL /ui/texts/Status == \"ready\" (got \"waiting\")\n"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("ERROR EXPECT FAIL /lion/nothing > 1 (got <missing>)\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("[1.000] INFO Go clicked 1"), std::string::npos) << r.out;
}

TEST(RunnerScript, ExpectOperators) {
  // The pairs mark where each operator turns. For ~= on the time, an error of 0.002 is already too
  // much, and arrays of different length never match. "contains" looks for a substring in a text
  // and for a name among the buttons. A bare word is taken as a string, and ordering a number
  // against a string is simply false.
  struct Case {
    const char* check;
    bool holds;
  };
  // At 0.1 s: scene 0, timeScale 1, Status "waiting", lion at the origin,
  // Volume at 0.5, the dump's log has the SCENE line.
  const Case cases[] = {
      {"/scene == 0", true},
      {"/scene != 0", false},
      {"/timeScale >= 1", true},
      {"/timeScale < 1", false},
      {"/time ~= 0.1", true},
      {"/time ~= 0.102", false},
      {"/lion/position ~= [0, 0, 0]", true},
      {"/lion/position ~= [0, 0]", false},
      {"/ui/texts/Status == waiting", true},
      {"/ui/texts/Status contains ait", true},
      {"/ui/texts/Status contains ready", false},
      {"/ui/buttons contains Go", true},
      {"/ui/panels contains PausePanel", true},
      {"/ui/panels contains ShopPanel", false},
      {"/log contains SCENE 0", true},
      {"/ui/buttons/Go/interactable == true", true},
      {"/ui/buttons/Locked/interactable == false", true},
      {"/session/clicks <= 0", true},
      {"/session/clicks > \"x\"", false},
  };
  for (const Case& c : cases) {
    const auto r = Sim({}, std::string("at 0.1 expect ") + c.check + "\n");
    // Asking for exactly 1 tells a check that failed from a line that was refused with 2.
    EXPECT_EQ(r.status, c.holds ? 0 : 1) << c.check << "\n" << r.out;
  }
}

TEST(RunnerScript, UntilPausesTheScriptUntilTheCheckHolds) {
  // The ticker is ready on its roll at 1.0 s; the press was written for 0.5 s
  // after the wait started, so it happens 0.5 s after the check held.
  const auto r = Sim({}, "at 0 until /session/ready == true within 3\nat 0.5 press Go\n");
  EXPECT_EQ(r.status, 0) << r.out;
  // The flag turns during the frame at 1.000 s, and the until sees it on the next one, 61/60 =
  // 1.017 s. Each later command moves by that wait, so the press lands at 0.5 + 1.017 = 1.517 s.
  EXPECT_NE(r.out.find("[1.017] INFO until /session/ready == true: held after 1.017 s"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("[1.517] INFO Go clicked 1"), std::string::npos) << r.out;
}

TEST(RunnerScript, UntilThatTimesOutFailsLikeExpectAndGoesOn) {
  const auto r = Sim({}, "at 0.1 until /session/clicks == 5 within 0.5\nat 0.2 press Go\n");
  // The wait runs from 0.1 to 0.6 s. Its failure sets the exit status but does not drop the
  // commands after it.
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("[0.600] ERROR EXPECT FAIL /session/clicks == 5 (got 0) after waiting 0.500 s"),
            std::string::npos)
      << r.out;
  // Written for 0.2 s, shifted by the half second the until waited.
  EXPECT_NE(r.out.find("[0.700] INFO Go clicked 1"), std::string::npos) << r.out;
}

TEST(RunnerScript, UntilCutShortByTheEndOfTheRunFails) {
  const auto r = Sim({"--seconds", "0.5"}, "at 0.1 until /session/clicks == 5 within 10\nat 0.2 press Go\n");
  // The until had waited 0.5 - 0.1 = 0.4 s of its 10 when the run ended. If that did not count as
  // a failure, a short --seconds would turn a check that never held into a pass.
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("[0.500] ERROR EXPECT FAIL /session/clicks == 5 (got 0) after waiting 0.400 s (the run ended)"),
            std::string::npos)
      << r.out;
  // The press was still queued behind the until, so it is named as not run instead of vanishing
  // silently.
  EXPECT_NE(r.out.find("[0.500] WARN script line 2 did not run: the run ended at 0.500 s"), std::string::npos)
      << r.out;
}

TEST(RunnerScript, WithoutSecondsTheRunEndsOneFrameAfterTheScript) {
  LeafTempDir dir;
  const auto r = Sim({"--dump", dir.File("d.json")}, "at 0.5 press Go\n");
  EXPECT_EQ(r.status, 0);
  // The press is at frame 30 and the run ends at frame 31: 31/60 = 0.51667, which the dump rounds
  // to three decimals. That rounding is what lets an exact comparison work.
  EXPECT_DOUBLE_EQ(runner_test::ReadJson(dir.File("d.json"))["time"].get<double>(), 0.517);
  const auto none = Sim({"--dump", dir.File("e.json")});
  // With no script at all a single frame still runs, 1/60 = 0.017 s. The second dump has its own
  // file name, so the first cannot be read in its place.
  EXPECT_DOUBLE_EQ(runner_test::ReadJson(dir.File("e.json"))["time"].get<double>(), 0.017);
}

TEST(RunnerScript, EveryPressesOnItsOwnClockWhileUntilWaits) {
  // Presses at 0, 0.25, 0.5, 0.75 (four within the second); the until waits
  // for them, so it is not paused by its own wait.
  const auto r = Sim({}, "at 0 every 0.25 press Go for 1\nat 0 until /session/clicks == 4 within 2\n"
                         "at 0 expect /session/clicks == 4\n");
  EXPECT_EQ(r.status, 0) << r.out;
  // The exact count shows that no click came twice, which finding the fourth line alone would not.
  EXPECT_EQ(Count(r.out, "Go clicked"), 4) << r.out;
  EXPECT_NE(r.out.find("[0.750] INFO Go clicked 4"), std::string::npos) << r.out;
}

TEST(RunnerScript, SliderTypeAndEventReachTheirWidgetsAndObjects) {
  // The quotes keep both spaces in the typed name. The 0.2 s commands each miss their target, and
  // an event can miss in two ways: there is no such object, or the object has no such operation.
  const auto r = Sim({}, "at 0.1 slider Volume 0.25\nat 0.1 type Name \"Ada  Lion\"\nat 0.1 event Ticker.Ping\n"
                         "at 0.2 slider Nowhere 1\nat 0.2 type Nobody x\nat 0.2 event Nothing.Ping\n"
                         "at 0.2 event Ticker.Pong\n");
  // Commands that find no target only warn, so the status stays 0.
  EXPECT_EQ(r.status, 0) << r.out;
  for (const char* line : {"[0.100] INFO Volume 0.250000", "[0.100] INFO Name Ada  Lion", "[0.100] INFO pong",
                           "[0.200] WARN slider Nowhere: no slider to move",
                           "[0.200] WARN type Nobody: no field to type into",
                           "[0.200] WARN event Nothing.Ping: no active object named \"Nothing\"",
                           "[0.200] WARN event Ticker.Pong: nothing on \"Ticker\" handles \"Pong\""})
    EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
}

TEST(RunnerScript, AxesGoThroughTheJoystickAndReadZeroWhileItIsHidden) {
  // At 5 m/s the first second gives 5 m, and the half second with the stick hidden adds nothing.
  // Once shown again it adds 2.5 m without a new axis command, so the held value must survive the
  // hiding. The last second at half deflection takes x from 7.5 back to 5 and z to 2.5.
  const auto r = Sim({}, "at 0 axis Horizontal 1\n"
                         "at 1 expect /lion/position/0 ~= 5\n"
                         "at 1 event Ticker.HideStick\n"
                         "at 1.5 expect /lion/position/0 ~= 5\n"
                         "at 1.5 event Ticker.ShowStick\n"
                         "at 2 expect /lion/position/0 ~= 7.5\n"
                         "at 2 axis Horizontal -0.5\n"
                         "at 2 axis Vertical 0.5\n"
                         "at 3 expect /lion/position ~= [5, 0, 2.5]\n");
  EXPECT_EQ(r.status, 0) << r.out;
}

TEST(RunnerScript, SteerDrivesTheLionToThePointAndLetsGoWithinTwoMetres) {
  LeafTempDir dir;
  // 10 m away at 5 m/s: the thumb lets go once within 2 m, 8 m along.
  const auto r = Sim({"--seconds", "4", "--dump", dir.File("d.json")},
                     "at 0 steer point 6 8\nat 0 until /lion/position/2 > 6 within 3\n");
  // The lion stops near (4.8, 6.4), so the until on z > 6 holds shortly before the thumb lets go.
  // That takes about 1.6 s, and the remaining time up to 4 s would show any further walking.
  EXPECT_EQ(r.status, 0) << r.out;
  const rt::Json p = runner_test::ReadJson(dir.File("d.json"))["lion"]["position"];
  const double dist = std::hypot(6 - p[0].get<double>(), 8 - p[2].get<double>());
  EXPECT_LE(dist, 2.0);
  // The release is noticed once per frame, and a frame covers 5/60 = 0.083 m, so the lion can end
  // up at most that far inside the 2 m circle. The last term allows for rounding in the dump.
  EXPECT_GT(dist, 2.0 - 5.0 / 60 - 1e-3);
  EXPECT_NEAR(p[0].get<double>() / p[2].get<double>(), 0.75, 1e-3) << "straight toward the point";

  // One second of steering gives 5 m, and the check a second later shows that "off" really
  // released the stick.
  const auto off = Sim({"--seconds", "2"}, "at 0 steer point 0 100\nat 1 steer off\nat 2 expect /lion/position/2 ~= 5\n");
  EXPECT_EQ(off.status, 0) << off.out;
  // The registered destination lies at z = 20, so after one second the lion is still on its way at
  // z = 5.
  const auto dest = Sim({"--seconds", "1"}, "at 0 steer destination\nat 1 expect /lion/position ~= [0, 0, 5]\n");
  EXPECT_EQ(dest.status, 0) << dest.out;
}

TEST(RunnerScript, SteeringIsRelativeToTheCameraYaw) {
  // The walk starts at the origin, and yaw is in degrees. At yaw 90 the camera looks along +X, so
  // a target there means thumb up, and one along +Z means thumb left. Height plays no part: (3, 5,
  // 4) becomes (3, 4) divided by its length 5. The last target is about 1.8 m away, inside the
  // release distance, and gives a thumb at rest.
  struct Case {
    rt::Vec3 to;
    float yaw;
    rt::Vec2 stick;
  };
  const Case cases[] = {
      {{0, 0, 10}, 0, {0, 1}},     {{10, 0, 0}, 0, {1, 0}},   {{10, 0, 0}, 90, {0, 1}},
      {{0, 0, 10}, 90, {-1, 0}},   {{0, 0, -10}, 180, {0, 1}}, {{3, 5, 4}, 0, {0.6f, 0.8f}},
      {{1.5f, 0, 1}, 0, {0, 0}},  // within 2 m
  };
  for (const Case& c : cases) {
    const rt::Vec2 s = sim::Autopilot::ThumbToward({0, 0, 0}, c.to, c.yaw);
    EXPECT_NEAR(s.x, c.stick.x, 1e-5) << c.to.x << "," << c.to.z << " yaw " << c.yaw;
    EXPECT_NEAR(s.y, c.stick.y, 1e-5) << c.to.x << "," << c.to.z << " yaw " << c.yaw;
  }
}

TEST(RunnerScript, SteerTakesTheLiveCameraIntoAccount) {
  // The shot looks along +X, so a point ahead in world +Z lies to the
  // camera's left: the thumb goes left, and the walker (which reads the axes
  // in world terms) heads for -X.
  std::ostringstream out, err;
  // One frame at full deflection moves the lion 5/60 = 0.0833 m, so the until holds on the very
  // next frame and both expects run there, before a second step. The limit of 0.05 s leaves room
  // for three frames.
  std::istringstream in("at 0.1 steer point 0 10\n"
                        "at 0.1 until /lion/position/0 < -0.05 within 0.05\n"
                        "at 0.1 expect /lion/position ~= [-0.0833, 0, 0]\n"
                        "at 0.1 expect /camera/live == Shot\n");
  // Sim always registers the plain test scene, so this test fills in the setup itself. The stream
  // is declared earlier and outlives the run.
  sim::RunSetup setup;
  setup.input = &in;
  setup.registerGame = [] {
    runner_test::RegisterTestScene();
    // Has to follow RegisterTestScene, whose scene 0 it takes over; the hooks registered there
    // stay in use.
    rt::Engine::Get().scenes().Register(0, "CameraTest", [](rt::Scene&) {
      runner_test::BuildTestScene();
      // With no blend time the shot's yaw applies in full from the start; a blend would pass
      // through angles in between and bend the lion's path.
      rt::SceneObject::Create("Main Camera")->AddComponent<rt::CameraBrain>()->defaultBlendTime = 0;
      rt::SceneObject* shot = rt::SceneObject::Create("Shot");
      shot->transform().SetEulerAngles({0, 90, 0});
      shot->AddComponent<rt::VirtualCamera>();
    });
  };
  // Status 0 covers the until and both expects, since a failure in one of them would give 1.
  EXPECT_EQ(sim::RunMain({"--script", "-"}, out, err, setup), 0) << out.str() << err.str();
}

}  // namespace
