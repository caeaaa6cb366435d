// The runner facing hostile input: scripts that could never end or that carry
// control bytes, and game content with a file the game needs taken away.
#include "test_runner_fixture.h"

#include <sqlite3.h>

#include <filesystem>

#include "scenes/GameScenes.h"

namespace {

namespace fs = std::filesystem;
using runner_test::Sim;

// At the default 60 frames a second a frame lasts about 0.01667 s, so 0.0166 is only just too
// short. The valid first line and the empty output together show that the refusal comes before
// anything runs.
TEST(RunnerHardening, RepeatsFasterThanAFrameAreRefusedNamingTheLine) {
  for (const char* interval : {"1e-300", "0.001", "0.0166"}) {
    const std::string line = std::string("at 1 every ") + interval + " press Go for 1";
    const auto r = Sim({"--seconds", "3"}, "at 0 press Go\n" + line + "\n");
    EXPECT_EQ(r.status, 2) << line;
    EXPECT_NE(r.err.find("script line 2: the interval is shorter than one frame"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(line), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
  // One frame exactly is fine, at the run's own frame rate.
  const auto frame = Sim({"--seconds", "2", "--fps", "10"}, "at 1 every 0.1 press Go for 0.5\n");
  EXPECT_EQ(frame.status, 0) << frame.err;
  // The presses fall at 1.0, 1.1, 1.2, 1.3 and 1.4 s, which makes five.
  EXPECT_NE(frame.out.find("Go clicked 5"), std::string::npos) << frame.out;
  // The same 0.05 s would be three frames at the default rate, but is half a frame here, so the
  // limit has to follow --fps.
  const auto slow = Sim({"--seconds", "2", "--fps", "10"}, "at 1 every 0.05 press Go for 0.5\n");
  EXPECT_EQ(slow.status, 2);
}

TEST(RunnerHardening, LineEndsAndNumbersAtTheEdges) {
  // A lone CR ends a line like LF does: the bad second line is found.
  const auto cr = Sim({}, "at 0 press Go\rat 0.5 jump\r");
  EXPECT_EQ(cr.status, 2);
  EXPECT_NE(cr.err.find("script line 2: unknown command \"jump\""), std::string::npos) << cr.err;
  const auto crOk = Sim({}, "at 0 press Go\rat 0.5 press Go\r\nat 1 press Go");
  // The script mixes a lone CR, a CRLF and a last line with no ending; each command must still
  // count as one click.
  EXPECT_EQ(crOk.status, 0) << crOk.err;
  EXPECT_NE(crOk.out.find("Go clicked 3"), std::string::npos) << crOk.out;

  // The smallest double is a number like any other.
  const auto tiny = Sim({}, "at 5e-324 press Go\n");
  // C's strtod may report a range error for a value this small as well as for an overflow such as
  // 1e999 below, so a range error alone is no ground for refusal.
  EXPECT_EQ(tiny.status, 0) << tiny.err;
  const auto huge = Sim({}, "at 1e999 press Go\n");
  EXPECT_EQ(huge.status, 2);
  EXPECT_NE(huge.err.find("the time is not a number"), std::string::npos) << huge.err;
}

TEST(RunnerHardening, RejectedLinesAreEchoedWithoutRawControlBytes) {
  // A hex escape in a literal takes in each hex digit that follows; here the bracket and the space
  // end the two escapes.
  const auto r = Sim({}, std::string("at 1 jump \x1b[2J\x07 now\n"));
  EXPECT_EQ(r.status, 2);
  // The doubled backslashes stand for single ones: the echo spells each control byte as visible
  // text.
  EXPECT_NE(r.err.find("script line 1: unknown command \"jump\": at 1 jump \\x1b[2J\\x07 now"), std::string::npos)
      << r.err;
  for (const char ch : r.err) EXPECT_FALSE(ch == '\x1b' || ch == '\x07') << r.err;
}

// The game's own content in a temporary root, with one file changed.
class GameContent {
 public:
  GameContent() {
    // Copies from the root in force at construction, which therefore has to be the game's own at
    // that moment. Edits touch only the copy.
    fs::copy(rt::Content::Root(), dir_.Path(), fs::copy_options::recursive);
  }
  fs::path Path(const std::string& relative) const { return dir_.Path() / relative; }
  sim::RunSetup Setup() const {
    sim::RunSetup setup;
    const std::string root = dir_.Path().string();
    // The path is captured by value, so the setup does not refer to this object, but the directory
    // must still exist during the run. The root is set before the game registers.
    setup.registerGame = [root] {
      rt::Content::SetRoot(root);
      game::RegisterGame();
    };
    return setup;
  }

 private:
  LeafTempDir dir_;
};

TEST(RunnerHardening, AnAnimatorTheGameNeedsFailsTheCheckAndTheStart) {
  for (const char* name : {"lion", "family", "rabbit", "wings"}) {
    for (bool directory : {false, true}) {
      // Each combination gets a fresh copy, so a file removed for one name is back for the next.
      GameContent content;
      const fs::path file = content.Path(std::string("animators/") + name + ".json");
      fs::remove(file);
      // A directory in the file's place passes a bare existence test yet holds no text to parse,
      // so the loader has to fail on reading too.
      if (directory) fs::create_directories(file);
      for (const std::vector<std::string>& args :
           {std::vector<std::string>{"--check-content"}, std::vector<std::string>{"--career", "5", "--seconds", "1"}}) {
        std::ostringstream out, err;
        EXPECT_EQ(sim::RunMain(args, out, err, content.Setup()), 2) << name << " " << args[0];
        const std::string expected = std::string("ERROR content/animators/") + name + ".json: ";
        EXPECT_NE(out.str().find(expected), std::string::npos) << out.str();
        EXPECT_EQ(out.str().find("content ok"), std::string::npos) << out.str();
        EXPECT_EQ(out.str().find("SCENE"), std::string::npos) << "a run on bad content must not start";
      }
    }
  }
}

// Edits one level of the game's content with a small text replacement.
void Replace(const fs::path& file, const std::string& from, const std::string& to) {
  std::string text = runner_test::ReadFile(file.string());
  const auto at = text.find(from);
  // ASSERT leaves only this function, so the calling test goes on, already marked as failed. It
  // also keeps npos away from replace, which would throw.
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
  // The temporary stream closes at the end of the statement, so the run that follows reads the
  // whole text.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

TEST(RunnerHardening, LevelSpotsMustLieOnWalkableGroundAndSpawnListsAreBounded) {
  // The replacement goes in right after the bracket, which makes the new spot entry 0, as the
  // messages expect. It ends in a comma, so the level's own list must hold at least one entry for
  // the JSON to stay valid.
  const std::string spawns = "\"enemySpawnPoints\": [";
  std::string many = "\"enemiesToSpawn\": [";
  // One more than the limit of 100, whatever the level already lists.
  for (int i = 0; i < 101; ++i) many += "\"Zebra\", ";
  const struct {
    const char* what;
    std::string from, to, message;
  } cases[] = {
      {"far outside", spawns, spawns + "{\"x\": 4999, \"z\": 4999}, ",
       "content/levels/career_05.json: field \"enemySpawnPoints[0]\": the spot (4999, 4999) is outside the walkable "
       "ground"},
      {"on the rim", spawns, spawns + "{\"x\": 380, \"z\": 0}, ",
       "content/levels/career_05.json: field \"enemySpawnPoints[0]\": the spot (380, 0) is outside the walkable "
       "ground"},
      {"in the pool", spawns, spawns + "{\"x\": 46, \"z\": 86}, ",
       "content/levels/career_05.json: field \"enemySpawnPoints[0]\": the spot (46, 86) is under water"},
      {"too many animals", "\"enemiesToSpawn\": [", many,
       "content/levels/career_05.json: field \"enemiesToSpawn\": more than 100 animals"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameContent content;
    Replace(content.Path("levels/career_05.json"), c.from, c.to);
    std::ostringstream out, err;
    EXPECT_EQ(sim::RunMain({"--check-content"}, out, err, content.Setup()), 2);
    EXPECT_NE(out.str().find("ERROR " + c.message), std::string::npos) << out.str();
  }
}

TEST(RunnerHardening, AProfileAnotherProgramHoldsIsSaidAndNotWaitedFor) {
  LeafTempDir profile;
  ASSERT_EQ(Sim({"--profile", profile.Path().string(), "--set-int", "Coins=10"}).status, 0);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(profile.File("profile.db").c_str(), &other), SQLITE_OK);
  // IMMEDIATE takes SQLite's write lock at once; a plain BEGIN would wait for the first write and
  // leave the run free to save.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  const auto r = Sim({"--profile", profile.Path().string(), "--set-int", "Coins=1000", "--seconds", "1"},
                     "at 0.5 expect /prefs/Coins == 1000\n");
  EXPECT_EQ(r.status, 0) << r.out;  // the game reads back what it wrote
  EXPECT_NE(r.out.find("ERROR prefs: cannot write \"Coins\" now"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("ERROR prefs: 1 change(s) are not saved"), std::string::npos) << r.out;
  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  // With the lock gone, the stored value is still the 10 of the first run: the 1000 lived only in
  // that run's memory.
  const auto after = Sim({"--profile", profile.Path().string()}, "at 0 expect /prefs/Coins == 10\n");
  EXPECT_EQ(after.status, 0) << after.out;
}

}  // namespace
