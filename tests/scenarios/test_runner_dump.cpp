// savanna-sim's state dump and the reproducibility of its runs.
#include "test_runner_fixture.h"

#include <map>

namespace {

using runner_test::ReadFile;
using runner_test::ReadJson;
using runner_test::Sim;
using rt::Json;

// Looks through the direct children only and returns the first with that name, or null. The
// pointer leads into the dump, so the dump must outlive it; callers assert that it is not null
// before using it.
const Json* Child(const Json& node, const std::string& name) {
  for (const Json& c : node["children"])
    if (c["name"] == name) return &c;
  return nullptr;
}

// The same search over the top-level objects, which stand in a plain list with no parent node
// around them.
const Json* Root(const Json& objects, const std::string& name) {
  for (const Json& o : objects)
    if (o["name"] == name) return &o;
  return nullptr;
}

TEST(RunnerDump, HasEverySummarySectionAndTheGameFillsItsOwn) {
  LeafTempDir dir;
  // Half a second is enough for one roll, at 0.267; the next would come at 0.517. That is why the
  // last log line can be named exactly below.
  const auto r = Sim({"--seconds", "0.5", "--dump", dir.File("d.json"), "--set-int", "Coins=3"});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  const Json d = ReadJson(dir.File("d.json"));
  for (const char* key : {"time", "scene", "timeScale", "prefs", "session", "objectives", "timer", "lion", "enemies",
                          "ui", "camera", "animators", "log", "objects"})
    EXPECT_TRUE(d.contains(key)) << key;
  EXPECT_EQ(d["time"], 0.5);
  EXPECT_EQ(d["scene"], 0);
  EXPECT_EQ(d["timeScale"], 1);
  EXPECT_EQ(d["prefs"], (Json{{"Coins", 3}}));
  // Sections the game has not registered are present and empty.
  EXPECT_EQ(d["objectives"], Json::object());
  EXPECT_EQ(d["timer"], Json::object());
  EXPECT_EQ(d["enemies"], Json::array());
  // Registered ones replace the placeholders.
  EXPECT_EQ(d["session"]["clicks"], 0);
  EXPECT_EQ(d["lion"]["position"], (Json{0, 0, 0}));

  const Json& ui = d["ui"];
  EXPECT_EQ(ui["buttons"]["Go"]["active"], true);
  EXPECT_EQ(ui["buttons"]["Go"]["interactable"], true);
  EXPECT_EQ(ui["buttons"]["Locked"]["interactable"], false);
  EXPECT_EQ(ui["buttons"]["Hidden"]["active"], false);
  // A list with one entry, so any other panel reported would fail the comparison.
  EXPECT_EQ(ui["panels"], (Json{"PausePanel"}));
  EXPECT_EQ(ui["texts"]["Status"], "waiting");

  ASSERT_TRUE(d["log"].is_array());
  EXPECT_EQ(d["log"][0], "[0.000] SCENE 0");
  EXPECT_EQ(d["log"].back().get<std::string>().rfind("[0.267] INFO roll ", 0), 0u);
}

TEST(RunnerDump, ObjectsAreTheSceneTreeWithEveryComponentsState) {
  LeafTempDir dir;
  // The event hides the stick before the dump is written, which gives the tree an inactive object
  // to show.
  const auto r = Sim({"--dump", dir.File("d.json")}, "at 0.1 event Ticker.HideStick\n");
  ASSERT_EQ(r.status, 0) << r.out;
  const Json objects = ReadJson(dir.File("d.json"))["objects"];

  const Json* lion = Root(objects, "Lion");
  ASSERT_NE(lion, nullptr);
  EXPECT_EQ((*lion)["tag"], "Player");
  EXPECT_EQ((*lion)["active"], true);
  // Transform comes first and the object's own component second; the index 1 used for Lion and
  // Ticker relies on that order.
  ASSERT_EQ((*lion)["components"].size(), 2u);
  EXPECT_EQ((*lion)["components"][0]["type"], "Transform");
  EXPECT_EQ((*lion)["components"][1]["type"], "Walker");
  EXPECT_EQ((*lion)["components"][1]["enabled"], true);

  const Json* ticker = Root(objects, "Ticker");
  ASSERT_NE(ticker, nullptr);
  EXPECT_EQ((*ticker)["components"][1]["ready"], false) << "Describe() state is merged into the entry";

  const Json* hud = Root(objects, "HUD");
  ASSERT_NE(hud, nullptr);
  const Json* stick = Child(*hud, "Stick");
  ASSERT_NE(stick, nullptr);
  EXPECT_EQ((*stick)["active"], false) << "inactive objects are in the tree too";
  const Json* go = Child(*hud, "Go");
  ASSERT_NE(go, nullptr);
  EXPECT_NE(Child(*go, "Label"), nullptr);

  const Json* keeper = Root(objects, "Keeper");
  ASSERT_NE(keeper, nullptr);
  EXPECT_EQ((*keeper)["keptAlive"], true);
  // The key is left out for ordinary objects, not written as false, so its presence is what
  // counts.
  EXPECT_FALSE(lion->contains("keptAlive"));
}

TEST(RunnerDump, DumpCommandWritesTheStateOfItsMoment) {
  LeafTempDir dir;
  const std::string file = dir.File("mid.json");
  // One press comes before the dump and one after it, so a count of 1 shows that the file holds
  // the state at 0.5 and not that of the end.
  const auto r = Sim({"--seconds", "1"}, "at 0.25 press Go\nat 0.5 dump \"" + file + "\"\nat 0.75 press Go\n");
  ASSERT_EQ(r.status, 0) << r.out;
  const Json d = ReadJson(file);
  EXPECT_EQ(d["time"], 0.5);
  EXPECT_EQ(d["session"]["clicks"], 1);

  const auto bad = Sim({}, "at 0 dump no/such/dir/d.json\n");
  // A dump that cannot be written is reported as an ERROR line but does not fail the run; the
  // status depends on the checks.
  EXPECT_EQ(bad.status, 0);
  EXPECT_NE(bad.out.find("[0.000] ERROR dump: cannot write dump \"no/such/dir/d.json\""), std::string::npos)
      << bad.out;
}

TEST(RunnerDump, SameSeedAndScriptGiveTheSameTraceAndDump) {
  LeafTempDir dir;
  // Mixes repeated presses, an axis, steering, a wait and a dump in the middle, so that each of
  // these has to repeat exactly for the traces to match.
  const std::string script = "at 0 every 0.3 press Go for 2\nat 0.5 axis Horizontal 0.7\nat 1 steer point 5 5\n"
                             "at 1.2 until /session/ready == true within 1\nat 1.5 dump " + dir.File("mid.json") + "\n";
  auto run = [&](const char* seed, const std::string& dump) {
    return Sim({"--seed", seed, "--seconds", "3", "--dump", dir.File(dump)}, script);
  };
  const auto a = run("7", "a.json");
  // Each run writes the same mid.json, so it has to be read before the next run replaces it. The
  // final dumps have names of their own and can wait.
  const std::string midA = ReadFile(dir.File("mid.json"));
  const auto b = run("7", "b.json");
  const std::string midB = ReadFile(dir.File("mid.json"));
  const auto c = run("8", "c.json");
  ASSERT_EQ(a.status, 0) << a.out;
  EXPECT_EQ(a.out, b.out);
  EXPECT_EQ(ReadFile(dir.File("a.json")), ReadFile(dir.File("b.json")));
  EXPECT_EQ(midA, midB);
  EXPECT_NE(a.out, c.out) << "the seed reaches the game's random stream";
}

TEST(RunnerDump, LogKeepsTheLastTwoHundredLines) {
  LeafTempDir dir;
  // Four rolls a second for a minute: 240 lines and the scene line.
  const auto r = Sim({"--seconds", "60", "--fps", "20", "--dump", dir.File("d.json")});
  ASSERT_EQ(r.status, 0);
  const Json log = ReadJson(dir.File("d.json"))["log"];
  ASSERT_EQ(log.size(), 200u);
  EXPECT_NE(log.back().get<std::string>().find(" INFO roll "), std::string::npos);
  EXPECT_EQ(log.front().get<std::string>().find("SCENE"), std::string::npos) << "the oldest lines are gone";
}

}  // namespace

namespace {

// A waiting check builds the one section its path names, every frame; the
// others (the profile reads the preference store) are left alone until a
// whole dump is asked for.
TEST(RunnerDump, AConditionBuildsOnlyTheSectionItsPathNames) {
  LeafTempDir dir;
  std::map<std::string, int> built;
  sim::RunSetup setup;
  setup.registerGame = [&] {
    // The test scene registers first, so the counting writers below take the place of its own
    // sections of the same names.
    runner_test::RegisterTestScene();
    for (const char* name : {"session", "lion", "profile"})
      rt::Hooks::RegisterSection(name, [&built, n = std::string(name)](rt::Json& out) {
        // Counts how often this section is built. The name is captured as a copy, because the loop
        // variable is gone by the time the writer runs.
        ++built[n];
        out["clicks"] = runner_test::W().clicks;
      });
  };
  std::istringstream in("at 0 until /session/clicks == 1 within 1\n"  // never holds: fails after 1 s
                        "at 1 expect /lion/clicks == 0\n"
                        "at 1 expect /prefs/Coins == 3\n"
                        "at 1.5 dump " + dir.File("d.json") + "\n");
  setup.input = &in;
  std::ostringstream out, err;
  // Ten frames a second over the one-second wait give the minimum of ten builds checked below. The
  // until that runs out makes the status 1.
  EXPECT_EQ(sim::RunMain({"--fps", "10", "--set-int", "Coins=3", "--script", "-"}, out, err, setup), 1);
  EXPECT_NE(out.str().find("EXPECT FAIL /session/clicks == 1 (got 0) after waiting 1.000 s"), std::string::npos)
      << out.str();
  // Shows that the two later checks held, so the count for lion comes from a check that really
  // read its section.
  EXPECT_EQ(out.str().find("EXPECT FAIL /lion"), std::string::npos) << out.str();
  EXPECT_EQ(out.str().find("EXPECT FAIL /prefs"), std::string::npos) << out.str();
  EXPECT_GE(built["session"], 10);  // once a frame while it waited, and the dump
  EXPECT_EQ(built["lion"], 2);      // the expect and the dump
  EXPECT_EQ(built["profile"], 1);   // the dump alone
  const Json d = ReadJson(dir.File("d.json"));
  // The full dump has to contain the sections that no check named as well.
  for (const char* key : {"session", "lion", "profile", "prefs", "ui", "objects"}) EXPECT_TRUE(d.contains(key)) << key;
}

// A section may build only the entry, and the list element, that a check reads.
TEST(RunnerDump, AConditionTellsTheSectionWhichEntryAndElementItReads) {
  // key and index are what the section's writer should be told while the check on path runs; -1
  // means that no single element is asked for.
  struct Case {
    const char* path;
    const char* key;
    int index;
  };
  // In a JSON pointer ~1 stands for a slash, so a~1b names the entry a/b. Parts after the index,
  // such as claimable, are not passed on, and a bare /profile asks for the whole section.
  const Case cases[] = {
      {"/profile/coins", "coins", -1},
      {"/profile/achievements/3/claimable", "achievements", 3},
      {"/profile/tasks/0", "tasks", 0},
      {"/profile/tasks/03", "tasks", -1},  // not an index's own form: the whole list
      {"/profile/tasks/-", "tasks", -1},
      {"/profile/a~1b/12", "a/b", 12},
      {"/profile", "", -1},
  };
  for (const Case& c : cases) {
    // "unset" and -2 match none of the expected results, so a writer that is not called at all
    // fails the test.
    std::string key = "unset";
    int index = -2;
    sim::RunSetup setup;
    setup.registerGame = [&] {
      runner_test::RegisterTestScene();
      rt::Hooks::RegisterSection("profile", [&](rt::Json& out) {
        // Read inside the writer because the two values describe the check being made at that
        // moment; afterwards they return to their defaults, as the end of the loop confirms.
        key = std::string(rt::Hooks::SectionKey());
        index = rt::Hooks::SectionIndex();
        out["coins"] = 1;
      });
    };
    std::istringstream in(std::string("at 0 expect ") + c.path + " == 7\n");
    setup.input = &in;
    std::ostringstream out, err;
    // The status is ignored: none of these paths yields 7, so the check itself fails in each case.
    // What matters is what the writer was told.
    sim::RunMain({"--fps", "10", "--script", "-"}, out, err, setup);
    EXPECT_EQ(key, c.key) << c.path;
    EXPECT_EQ(index, c.index) << c.path;
    // Outside a check the writer is asked for everything.
    EXPECT_EQ(rt::Hooks::SectionKey(), "");
    EXPECT_EQ(rt::Hooks::SectionIndex(), -1);
  }
}

}  // namespace
