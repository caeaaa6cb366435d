// Levels recorded by the runner and played back from their replays: the
// same end at the same time with the same kills and coins; a level reached
// through the menus; and the files a replay must refuse.
#include "level_fixture.h"
#include "replay_fixture.h"

namespace {

using level_test::LevelRun;
using level_test::Play;
using replay_test::ReplaysIn;
using replay_test::TraceFrom;

// What only the script's own bookkeeping or the recording itself prints.
const std::vector<std::string> kScriptLines = {"INFO until", "WARN press", "EXPECT", "INFO replay", "navigation mesh"};

// Two separate runs are compared: rec plays the level from a script and records it, then rep is
// given the file. Both dump their state at the same simulated time, so the dumps and the printed
// traces can be compared exactly.
TEST(ReplayRuns, ACareerLevelPlayedToItsEndPlaysBackToTheSameEndTimeKillsAndCoins) {
  LevelRun rec;
  const std::string dir = rec.dir.File("replays");
  Play(rec, {"--career", "5", "--set-int", "lvlunlock=5", "--record", dir}, replay_test::kPlayCareerFive);
  ASSERT_EQ(rec.status, 0) << rec.out << rec.err;
  const std::vector<std::string> files = ReplaysIn(dir);
  // The copy in the kept folder is not in this count, so one file here and one there are both
  // expected.
  ASSERT_EQ(files.size(), 1u);
  const rt::Json panel = rec.Dump("panel.json");
  // The outcome is read from the dump, not fixed in the test. Whether the level was won or lost,
  // the file name and the replay's summary line must say the same.
  const std::string outcome = replay_test::Outcome(panel);
  EXPECT_NE(files[0].find("career05_2026-06-01_10-00-00_" + outcome + ".svr"), std::string::npos) << files[0];
  // The panel's button kept it for good as well.
  EXPECT_EQ(ReplaysIn(dir + "/kept").size(), 1u);
  const double at = panel["time"].get<double>();

  LevelRun rep;
  char when[64];
  // The recorded moment is written into the replay's script with six decimals, so that both dumps
  // are taken on the same frame.
  std::snprintf(when, sizeof when, "at %.6f dump DIR/panel.json\n", at);
  // Neither the level nor the lvlunlock preference is passed again: what the replay needs of the
  // recorded start has to come from the file.
  Play(rep, {"--replay", files[0]}, when);
  ASSERT_EQ(rep.status, 0) << rep.out << rep.err;
  EXPECT_NE(rep.out.find("INFO replay: career05, " + outcome + ","), std::string::npos) << rep.out;
  EXPECT_EQ(rep.Count("WARN replay"), 0) << rep.out;
  const double end = rec.TimeOf("EVENT GameOver Mode-Career-level:5");
  // Guards the comparison below: if the event were missing from both traces, two equal not-found
  // results could pass as a match.
  ASSERT_GT(end, 0);
  EXPECT_DOUBLE_EQ(rep.TimeOf("EVENT GameOver Mode-Career-level:5"), end);
  EXPECT_DOUBLE_EQ(rep.TimeOf("SCENE 1"), rec.TimeOf("SCENE 1"));

  const rt::Json again = rep.Dump("panel.json");
  EXPECT_EQ(again["session"], panel["session"]);
  // Equal sessions alone would also be satisfied by a fight in which nothing happened, so a
  // minimum of two kills is required.
  EXPECT_GE(again["session"]["enemyKilled"].get<int>(), 2);
  EXPECT_EQ(again["prefs"]["Coins"], panel["prefs"]["Coins"]);
  EXPECT_EQ(again["prefs"]["Xp"], panel["prefs"]["Xp"]);
  EXPECT_EQ(again["lion"]["position"], panel["lion"]["position"]);
  EXPECT_EQ(again["lion"]["health"], panel["lion"]["health"]);
  // Every line of the level comes back at its time, up to where it was left.
  const double left = rec.TimeOf("SCENE 1");
  // An empty string means that no line differs. Lines matching kScriptLines are dropped from both
  // sides, because the two runs are driven by different scripts.
  EXPECT_EQ(replay_test::FirstDifference(TraceFrom(rec.out, 0, left, kScriptLines),
                                         TraceFrom(rep.out, 0, left, kScriptLines)),
            "");
}

// Here the recording's clock starts in the menus while the replay's starts with the level. A
// recorded time t is therefore t - start in the replay, and the comparisons below shift by that
// amount.
TEST(ReplayRuns, ALevelReachedThroughTheMenusPlaysBackTheSameFight) {
  LevelRun rec;
  const std::string dir = rec.dir.File("replays");
  // A press that finds no usable button is merely a warning, so the until lines are what prove the
  // path through the menus: one that does not come true in its time fails the run and shows in the
  // status below.
  Play(rec, {"--set-int", "lvlunlock=2", "--record", dir},
       "at 0 until /scene == 1 within 3\n"
       "at 1.5 press SaveName\n"
       "at 1.6 press PlayButton\n"
       "at 1.8 press SelectButton\n"
       "at 2 press nextButton\n"
       "at 7.1 press AdClose\n"  // the menu's interstitial
       "at 7.2 press CareerModeSel\n"
       "at 7.6 press LvlBtn2\n"
       "at 7.6 until /scene == 2 within 3\n"
       "at 8 every 0.25 press _Next_Skip for 3\n"
       "at 8 until /timer/running == true within 40\n"
       "at 8 steer animal 0\n"
       "at 8 every 1.05 press Attack for 40\n"
       "at 8 axis Mouse X 0.3\n"
       "at 35 dump DIR/fight.json\n"
       "at 35 press PauseButton\n"
       "at 35.5 slider MusicSlider -12\n"
       "at 36 press HomeButton\n"
       "at 36 until /scene == 1 within 10\n");
  ASSERT_EQ(rec.status, 0) << rec.out << rec.err;
  const std::vector<std::string> files = ReplaysIn(dir);
  ASSERT_EQ(files.size(), 1u);
  EXPECT_NE(files[0].find("career02_"), std::string::npos);
  // The script quits through the pause menu before the level is decided, hence "left" in place of
  // a result.
  EXPECT_NE(files[0].find("_left.svr"), std::string::npos);
  const double start = rec.TimeOf("SCENE 2");
  // The level button is pressed at 7.6, so an earlier SCENE 2, or none found, would make each
  // shifted time below meaningless.
  ASSERT_GT(start, 7.0);
  const rt::Json fight = rec.Dump("fight.json");

  LevelRun rep;
  char when[64];
  // With a level start at 7.8, for example, the dump taken at 35 would be requested at 27.2 in the
  // replay.
  std::snprintf(when, sizeof when, "at %.6f dump DIR/fight.json\n", fight["time"].get<double>() - start);
  Play(rep, {"--replay", files[0]}, when);
  ASSERT_EQ(rep.status, 0) << rep.out << rep.err;
  const rt::Json again = rep.Dump("fight.json");
  EXPECT_EQ(again["session"], fight["session"]);
  EXPECT_EQ(again["lion"], fight["lion"]);
  EXPECT_EQ(again["enemies"], fight["enemies"]);
  EXPECT_EQ(again["camera"], fight["camera"]);
  // The fight's lines match; the ad networks' traffic before the level is
  // only approximated by the warm-up, so it is left out.
  const std::vector<std::string> skip = {"INFO until", "WARN press", "WARN steer", "EXPECT", "INFO replay", "navigation mesh",
                                         " AD ", "AD ", "ad ", "Ad", "Load Success", "SOUND play MainMenu"};
  // Taken from the replay, because the recording enters scene 1 twice: once for the menus at the
  // beginning and again after HomeButton. Adding start turns it back into the recording's time.
  const double left = rep.TimeOf("SCENE 1");
  ASSERT_GT(left, 28.0);
  EXPECT_EQ(replay_test::FirstDifference(TraceFrom(rec.out, start, start + left, skip),
                                         TraceFrom(rep.out, 0, left, skip)),
            "");
}

// Makes one recording for the whole suite and shares its path through file_. Tests must leave that
// file unchanged: they write altered copies beside it in the recording's own folder, which stays
// until the suite is torn down.
class ReplayRefusals : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    recorded_ = new LevelRun;
    Play(*recorded_, {"--career", "2", "--record", recorded_->dir.File("r")},
         "at 1 every 0.25 press _Next_Skip for 2\nat 4 axis Vertical 1\nat 6 axis Vertical 0\n");
    ASSERT_EQ(recorded_->status, 0) << recorded_->err;
    const auto files = ReplaysIn(recorded_->dir.File("r"));
    ASSERT_EQ(files.size(), 1u);
    file_ = files[0];
  }
  static void TearDownTestSuite() { delete recorded_; }
  // Runs the replay at `path`; returns the status with the error text.
  static int Run(const std::string& path, std::string& err, std::vector<std::string> more = {}) {
    // Goes straight to RunMain with its own streams. The normal output is dropped and err is
    // overwritten, so one string can serve several calls; the extra options follow the replay
    // path.
    std::vector<std::string> args = {"--replay", path};
    args.insert(args.end(), more.begin(), more.end());
    std::ostringstream out, e;
    const int status = sim::RunMain(args, out, e);
    err = e.str();
    return status;
  }
  static LevelRun* recorded_;
  static std::string file_;
};
LevelRun* ReplayRefusals::recorded_ = nullptr;
std::string ReplayRefusals::file_;

TEST_F(ReplayRefusals, TheRecordingItselfPlaysBack) {
  std::string err;
  // The baseline for the refusals: it shows that the untouched file is accepted, so a failure in
  // the other tests comes from what they changed.
  EXPECT_EQ(Run(file_, err), 0) << err;
}

TEST_F(ReplayRefusals, AnotherGameVersionOrContentIsRefusedSayingWhy) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing; one with a
    // capture would not convert.
    void (*change)(sim::replay::Header&);
    const char* message;
  };
  const Case cases[] = {
      {"content", [](sim::replay::Header& h) { h.contentHash = "0123456789abcdef"; }, "other game content"},
      {"version", [](sim::replay::Header& h) { h.version = "0.1.0"; }, "recorded by game version 0.1.0"},
  };
  for (const Case& c : cases) {
    const std::string path = recorded_->dir.File(std::string(c.what) + ".svr");
    // The rewritten file must still pass the damage checks, or the error would speak of a damaged
    // header and not of the version or the content.
    replay_test::RewriteHeader(file_, path, c.change);
    std::string err;
    // Status 2 marks a run refused before it starts, as for unusable arguments; a failed check
    // during a run gives 1.
    EXPECT_EQ(Run(path, err), 2) << c.what;
    EXPECT_NE(err.find(c.message), std::string::npos) << c.what << ": " << err;
    EXPECT_NE(err.find("would play a different game"), std::string::npos) << err;
  }
}

TEST_F(ReplayRefusals, DamagedTruncatedAndForeignFilesGiveAClearError) {
  const std::vector<std::uint8_t> good = replay_test::Bytes(file_);
  // The edits below use fixed offsets: byte 40 from the front, and 50 and 100 bytes from the end.
  // The minimum size keeps them in range and well apart.
  ASSERT_GT(good.size(), 800u);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* message;
  };
  std::vector<std::uint8_t> flipped = good;
  flipped[good.size() - 100] ^= 0x5A;
  std::vector<std::uint8_t> header = good;
  // Byte 40 lies in the header, which has an error message of its own; the flip 100 bytes from the
  // end lands in what follows it.
  header[40] ^= 0x01;
  const std::string text = "at 1 press Attack\n";
  const Case cases[] = {
      {"cut.svr", std::vector<std::uint8_t>(good.begin(), good.end() - 50),
       "truncated after frame"},
      {"flipped.svr", flipped, "damaged"},
      {"header.svr", header, "header is damaged"},
      {"script.svr", std::vector<std::uint8_t>(text.begin(), text.end()), "not a replay file"},
      {"empty.svr", {}, "not a replay file"},
  };
  for (const Case& c : cases) {
    const std::string path = recorded_->dir.File(c.name);
    replay_test::Write(path, c.bytes);
    std::string err;
    EXPECT_EQ(Run(path, err), 2) << c.name;
    EXPECT_NE(err.find(c.message), std::string::npos) << c.name << ": " << err;
    EXPECT_NE(err.find(path), std::string::npos) << "names the file: " << err;
  }
  std::string err;
  // No file was written under this name, so the error has to come from opening it and not from its
  // contents.
  EXPECT_EQ(Run(recorded_->dir.File("missing.svr"), err), 2);
  EXPECT_NE(err.find("cannot read"), std::string::npos) << err;
  // The file is the good one here, so the refusal is due to the option: the replay already decides
  // which level is played.
  EXPECT_EQ(Run(file_, err, {"--career", "3"}), 2);
  EXPECT_NE(err.find("--career cannot go with it"), std::string::npos) << err;
}

}  // namespace
