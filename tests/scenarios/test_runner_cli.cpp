// savanna-sim's command line: options, start-up and exit statuses.
#include "test_runner_fixture.h"

#include <filesystem>
#include <regex>

#include "CareerLevel.h"
#include "content/Content.h"

namespace {

using runner_test::Sim;

TEST(RunnerCli, UnusableArgumentsExitTwoNamingTheOption) {
  // Pairs a command line with the text its error must contain, which for most cases is the option
  // at fault.
  struct Case {
    std::vector<std::string> args;
    const char* named;
  };
  // The cases cover missing values, values out of range or of the wrong type, options that exclude
  // each other, and flags given a value. 2026-02-30 is well formed but not a day of the calendar;
  // the other date has a space where the T belongs.
  const Case cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"--seconds"}, "--seconds"},
      {{"--seconds", "-1"}, "--seconds"},
      {{"--seed", "seven"}, "--seed"},
      {{"--fps", "0"}, "--fps"},
      {{"--scene", "3"}, "--scene"},
      {{"--career", "0"}, "--career"},
      {{"--career", "21"}, "--career"},
      {{"--career", "2", "--free"}, "--free"},
      {{"--free", "--scene", "1"}, "--scene"},
      {{"--set-int", "Coins=lots"}, "--set-int"},
      {{"--set-float", "=1.5"}, "--set-float"},
      {{"--date", "2026-02-30T10:00:00"}, "--date"},
      {{"--date", "2026-06-01 10:00:00"}, "--date"},
      {{"--ad-fill", "1.5"}, "--ad-fill"},
      {{"--quiet=yes"}, "--quiet"},
      {{"--script", "no/such/script.txt"}, "no/such/script.txt"},
      {{"--report"}, "--report"},
      {{"--autoplay", "--free"}, "--free"},
      {{"--autoplay", "--scene", "1"}, "--scene"},
      {{"--autoplay=yes"}, "--autoplay"},
  };
  for (const Case& c : cases) {
    const auto r = Sim(c.args);
    EXPECT_EQ(r.status, 2) << c.named;
    EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    // Empty output shows that the arguments are refused before the run prints its first line.
    EXPECT_EQ(r.out, "") << c.named;
  }
}

TEST(RunnerCli, HelpListsEveryOptionAndExitsZero) {
  const auto r = Sim({"--help"});
  EXPECT_EQ(r.status, 0);
  for (const char* opt : {"--profile", "--scene", "--career", "--free", "--set-int", "--set-float", "--set-string",
                          "--seed", "--fps", "--seconds", "--script", "--dump", "--date", "--offline", "--ad-fill",
                          "--check-content", "--quiet", "--autoplay", "--report"})
    EXPECT_NE(r.out.find(opt), std::string::npos) << opt;
}

TEST(RunnerCli, TwoSecondsOfTheGameStartInSceneZero) {
  // Starts the real game in place of the small test scene that the other tests here use, and with
  // no script.
  const auto r = Sim({"--seconds", "2"}, {}, /*testScene=*/false);
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("[0.000] SCENE 0\n"), std::string::npos) << r.out;
}

TEST(RunnerCli, EveryLineCarriesTheSimulatedTimeAndItsKind) {
  // The ticker's first roll comes a quarter second after its first frame.
  const auto r = Sim({"--seconds", "0.6"}, "at 0.3 press Locked\n");
  EXPECT_EQ(r.status, 0);
  // regex_match has to cover the whole line, so text before the bracket or an unlisted kind fails
  // too.
  const std::regex line(R"(\[\d+\.\d{3}\] (INFO|WARN|ERROR|EVENT|SOUND|SCENE|AD) .*)");
  std::istringstream lines(r.out);
  std::vector<std::string> all;
  for (std::string l; std::getline(lines, l);) {
    EXPECT_TRUE(std::regex_match(l, line)) << l;
    all.push_back(l);
  }
  ASSERT_EQ(all.size(), 4u) << r.out;
  EXPECT_EQ(all[0], "[0.000] SCENE 0");
  // Compares just the beginning of the line, since the rolled number after it depends on the
  // random stream.
  EXPECT_EQ(all[1].rfind("[0.267] INFO roll ", 0), 0u) << all[1];
  EXPECT_EQ(all[2], "[0.300] WARN press Locked: not clickable");
  EXPECT_EQ(all[3].rfind("[0.517] INFO roll ", 0), 0u) << all[3];
}

TEST(RunnerCli, QuietKeepsOnlyErrorsAndFailedChecksOnStderr) {
  // The first press works, the second merely warns and the check fails. With --quiet just the last
  // may be printed, and it is the failed check that makes the status 1.
  const auto r = Sim({"--quiet", "--seconds", "1"}, "at 0.5 press Go\nat 0.5 press Locked\nat 0.5 expect /scene == 1\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "[0.500] ERROR EXPECT FAIL /scene == 1 (got 0)\n");
}

TEST(RunnerCli, SettingsArePreferencesBeforeTheStart) {
  LeafTempDir dir;
  // Coins is given twice and the later value, 300, must win.
  const auto r = Sim({"--set-int", "Coins=250", "--set-float", "Volume=0.75", "--set-string", "Name=Ada Lion",
                      "--set-int", "Coins=300", "--dump", dir.File("d.json")});
  ASSERT_EQ(r.status, 0) << r.err;
  const rt::Json prefs = runner_test::ReadJson(dir.File("d.json"))["prefs"];
  // The whole object is compared, so a preference that the run added by itself would fail the test
  // as well.
  EXPECT_EQ(prefs, (rt::Json{{"Coins", 300}, {"Volume", 0.75}, {"Name", "Ada Lion"}}));
}

TEST(RunnerCli, CareerAndFreeModeChooseModeLevelAndScene) {
  LeafTempDir dir;
  int level = 0;
  // The setter is a global and this lambda refers to a local variable, so it has to be cleared
  // right after the run; left in place, it would refer to a variable that is gone once the test
  // returns.
  sim::CareerLevelSetter = [&](int n) { level = n; };
  auto career = Sim({"--career", "7", "--dump", dir.File("c.json")});
  sim::CareerLevelSetter = nullptr;
  EXPECT_EQ(career.status, 0) << career.err;
  EXPECT_EQ(level, 7);
  EXPECT_NE(career.out.find("[0.000] SCENE 2"), std::string::npos) << career.out;
  EXPECT_EQ(runner_test::ReadJson(dir.File("c.json"))["prefs"]["ModeToPlay"], 0);

  // Coins is set as well, to show that choosing the mode adds its preference without losing those
  // from the command line.
  auto free = Sim({"--free", "--set-int", "Coins=5", "--dump", dir.File("f.json")});
  EXPECT_EQ(free.status, 0) << free.err;
  const rt::Json prefs = runner_test::ReadJson(dir.File("f.json"))["prefs"];
  EXPECT_EQ(prefs["ModeToPlay"], 1);
  EXPECT_EQ(prefs["Coins"], 5);
}

TEST(RunnerCli, ProfileKeepsPreferencesBetweenRuns) {
  LeafTempDir dir;
  const std::string profile = dir.File("profile");
  ASSERT_EQ(Sim({"--profile", profile, "--set-int", "XpLvl=4"}).status, 0);
  // The value is not given a second time, so 4 can come only from the profile saved by the first
  // run.
  const auto r = Sim({"--profile", profile, "--dump", dir.File("d.json")});
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(runner_test::ReadJson(dir.File("d.json"))["prefs"]["XpLvl"], 4);
  EXPECT_TRUE(std::filesystem::exists(profile + "/profile.db"));
}

TEST(RunnerCli, WithoutProfileEachRunGetsAFreshOneThatIsRemovedAfterwards) {
  LeafTempDir tmp;
  const char* oldTmp = std::getenv("TMPDIR");
  // The old values are copied before setenv, which may invalidate the pointers from getenv.
  // "<unset>" keeps a missing variable apart from an empty one.
  const std::string savedTmp = oldTmp ? oldTmp : "";
  const char* oldProfile = std::getenv("SAVANNA_PROFILE_DIR");
  const std::string savedProfile = oldProfile ? oldProfile : "<unset>";
  // Sends the temporary profiles into a folder of the test's own, so that checking for leftovers
  // is not disturbed by other programs.
  setenv("TMPDIR", tmp.Path().c_str(), 1);
  std::vector<std::string> seen;
  sim::RunSetup setup;
  setup.registerGame = [&] {
    runner_test::RegisterTestScene();
    // The section's writer serves as a probe: it runs in the middle of the run, while the profile
    // folder still exists, and notes its path. It leaves the JSON untouched, which is why the
    // check for null holds.
    rt::Hooks::RegisterSection("profile", [&](rt::Json&) {
      const char* dir = std::getenv("SAVANNA_PROFILE_DIR");
      seen.push_back(dir ? dir : "");
      EXPECT_TRUE(std::filesystem::exists(seen.back() + "/profile.db"));
    });
  };
  for (int run = 0; run < 2; ++run) {
    // The first run reads its script to the end, so the second needs a new stream.
    std::istringstream in("at 0 expect /profile == null\n");  // a check that reads the profile section
    setup.input = &in;
    std::ostringstream out, err;
    EXPECT_EQ(sim::RunMain({"--script", "-"}, out, err, setup), 0) << out.str() << err.str();
  }
  // Restored before the assertions, because a failing ASSERT leaves the test at once and would
  // pass the changed TMPDIR on to later tests. A variable that was not set is removed again, not
  // set to empty.
  if (oldTmp) setenv("TMPDIR", savedTmp.c_str(), 1);
  else unsetenv("TMPDIR");

  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NE(seen[0], seen[1]);
  for (const std::string& dir : seen) EXPECT_EQ(dir.rfind(tmp.Path().string(), 0), 0u) << dir;
  EXPECT_TRUE(std::filesystem::is_empty(tmp.Path())) << "temporary profiles are removed";
  const char* nowProfile = std::getenv("SAVANNA_PROFILE_DIR");
  EXPECT_EQ(nowProfile ? nowProfile : "<unset>", savedProfile);
}

TEST(RunnerCli, DateFixesTheClockWhichFollowsSimulatedTime) {
  // 2.5 seconds after 23:59:58 is half a second into the new year, shown in whole seconds as
  // 00:00:00. Day, month and year all have to roll over.
  const auto r = Sim({"--date", "2027-12-31T23:59:58", "--seconds", "3"},
                     "at 0 expect /session/clock == \"2027/12/31 23:59:58\"\n"
                     "at 2.5 expect /session/clock == \"2028/01/01 00:00:00\"\n");
  EXPECT_EQ(r.status, 0) << r.out;
  const auto def = Sim({}, "at 0 expect /session/clock == \"2026/06/01 10:00:00\"\n");
  EXPECT_EQ(def.status, 0) << def.out;
}

TEST(RunnerCli, NetworkAndAdFillAreSettings) {
  const auto online = Sim({}, "at 0 expect /session/reachable == true\nat 0 expect /session/adFill == 1\n");
  EXPECT_EQ(online.status, 0) << online.out;
  const auto offline = Sim({"--offline", "--ad-fill", "0.25"},
                           "at 0 expect /session/reachable == false\nat 0 expect /session/videoReachable == false\n"
                           "at 0 expect /session/adFill == 0.25\n");
  EXPECT_EQ(offline.status, 0) << offline.out;
}

TEST(RunnerCli, ContentCheckReportsFileFieldAndReason) {
  LeafTempDir content;
  // Two kinds of fault: this one does not parse at all, while lion.json is valid JSON with text
  // where its validator reads a number. Both temporary streams close at the end of their
  // statement, so the files are complete before the run.
  std::ofstream(content.File("broken.json")) << "{\"speed\": }";
  std::ofstream(content.File("lion.json")) << "{\"speed\": \"fast\"}";
  sim::RunSetup setup;
  setup.registerGame = [&] {
    runner_test::RegisterTestScene();
    rt::Content::SetRoot(content.Path().string());
    rt::Content::RegisterValidator("lion.json", [](rt::ContentReader& r) { r.Float("speed", 0); });
  };
  // Bad content must stop the program with or without --check-content. Both messages are expected
  // each time, so the check cannot end at the first broken file.
  for (bool check : {true, false}) {
    std::ostringstream out, err;
    std::vector<std::string> args;
    if (check) args.push_back("--check-content");
    EXPECT_EQ(sim::RunMain(args, out, err, setup), 2);
    EXPECT_NE(out.str().find("ERROR content/broken.json: invalid JSON"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("ERROR content/lion.json: field \"speed\""), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("SCENE"), std::string::npos) << "a run on bad content must not start";
  }

  const auto good = Sim({"--check-content"});
  EXPECT_EQ(good.status, 0) << good.out;
  // The exact match also shows that a content check starts no scene.
  EXPECT_EQ(good.out, "[0.000] INFO content ok\n");
}

}  // namespace
