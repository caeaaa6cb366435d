// The client itself under a virtual X server: it starts, draws the game and
// writes a screenshot that is not blank. Skipped where no X server can start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include "ClientRun.h"
#include "render/Screenshot.h"

namespace {

using namespace client_test;

class ClientSmoke : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!x_.Start(why)) GTEST_SKIP() << why;
    dir_ = TempDir("savanna-smoke");
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Runs the client to a screenshot and checks it shows something; the
  // pixels and what the client printed are kept.
  void Shoot(std::vector<std::string> args, const char* file) {
    fs::path png = dir_ / file;
    const fs::path err = dir_ / (std::string(file) + ".err");
    args.insert(args.end(), {"--screenshot", png.string(), "--profile", (dir_ / "profile").string(), "--mute"});
    ASSERT_EQ(RunClient(x_.display(), args, err.string()), 0);
    ASSERT_TRUE(fs::exists(png));
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(png.c_str(), &w, &h, &n, 3);
    ASSERT_NE(data, nullptr);
    rgb_.assign(data, data + static_cast<size_t>(w) * h * 3);
    stbi_image_free(data);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    EXPECT_TRUE(app::LooksDrawn(w, h, rgb_)) << png << " is blank";
    std::ifstream in(err);
    std::stringstream text;
    text << in.rdbuf();
    printed_ = text.str();
  }
  // The last frame's interface quads, in all and drawn straight.
  bool Quads(size_t& all, size_t& straight) const {
    const size_t at = printed_.rfind("ui quads ");
    if (at == std::string::npos) return false;
    return std::sscanf(printed_.c_str() + at, "ui quads %zu (%zu drawn straight)", &all, &straight) == 2;
  }
  // A number from the client's closing stats line, read after `anchor`
  // with `format`; false when the line lacks it.
  bool Stat(const char* anchor, const char* format, size_t& n) const {
    const size_t at = printed_.rfind(anchor);
    return at != std::string::npos && std::sscanf(printed_.c_str() + at, format, &n) == 1;
  }
  // The main menu with its player named, the achievements screen opened by `script`.
  std::vector<std::string> MenuRun(const char* script, const char* after) {
    const fs::path file = dir_ / "menu.txt";
    std::ofstream(file) << script;
    return {"--scene", "1", "--set-string", "PlayerName=Kito", "--set-int", "firstTime=2", "--after", after,
            "--script", file.string(), "--frame-stats", (dir_ / "stats.txt").string()};
  }
  // Channels of the last shot more than 3 away from `other`'s, and the largest difference.
  int PixelsOff(const std::vector<uint8_t>& other, int& most) const {
    int off = 0;
    most = 0;
    for (size_t i = 0; i < rgb_.size() && i < other.size(); ++i) {
      const int d = std::abs(rgb_[i] - other[i]);
      off += d > 3;
      most = std::max(most, d);
    }
    return off;
  }
  std::vector<uint8_t> rgb_;
  std::string printed_;
  VirtualDisplay x_;
  fs::path dir_;
};

TEST_F(ClientSmoke, MainMenuScreenshot) { Shoot({"--scene", "1", "--after", "1.5"}, "menu.png"); }

TEST_F(ClientSmoke, LevelScreenshot) { Shoot({"--career", "2", "--after", "3"}, "level.png"); }

TEST_F(ClientSmoke, ThePlayScreenLaidFromItsKeptPictureLooksAsDrawnStraight) {
  // Running across the plain: the clock, the map's marks and the stamina
  // bar change while the frames and buttons stay. Every frame is drawn, so
  // the widgets that stay settle into the picture.
  const fs::path script = dir_ / "run.txt";
  std::ofstream(script) << "at 1.5 every 0.25 press _Next_Skip for 3\nat 5 axis Vertical 1\n";
  const std::vector<std::string> run = {"--free", "--after", "8", "--script", script.string(),
                                        "--frame-stats", (dir_ / "stats.txt").string()};
  size_t all = 0, straight = 0;
  std::vector<std::string> args = run;
  args.push_back("--ui-straight");
  Shoot(args, "straight.png");
  ASSERT_TRUE(Quads(all, straight)) << printed_;
  EXPECT_EQ(straight, all);
  const std::vector<uint8_t> drawnStraight = rgb_;
  Shoot(run, "kept.png");
  ASSERT_TRUE(Quads(all, straight)) << printed_;
  EXPECT_LT(straight, all / 2) << "most of the play screen should be laid from the picture";
  EXPECT_GT(straight, 0u) << "what changes is drawn straight";
  ASSERT_EQ(rgb_.size(), drawnStraight.size());
  // The same game frame: only 8-bit rounding of the kept colours may differ.
  int worst = 0;
  for (size_t i = 0; i < rgb_.size(); ++i) worst = std::max(worst, std::abs(rgb_[i] - drawnStraight[i]));
  EXPECT_LE(worst, 3);
}

TEST_F(ClientSmoke, AStillMenuIsLaidAgainWithoutWalkingItsWidgetsAndLooksAsDrawnStraight) {
  // The achievements screen at rest, then closed: the main menu at rest.
  // Frames whose widgets did not change are laid again; debug builds walk
  // them all the same and stop if the quads differ.
  const std::vector<std::string> run = MenuRun("at 1 press AchievementsBtn\nat 2.5 press OK\n", "4");
  auto repeats = [this] {
    size_t n = 0;
    return Stat("drawn straight), ", "drawn straight), %zu frames laid again", n) ? n : size_t{0};
  };
  std::vector<std::string> args = run;
  args.push_back("--ui-straight");
  Shoot(args, "straight.png");
  EXPECT_GT(repeats(), 30u) << printed_;
  const std::vector<uint8_t> drawnStraight = rgb_;
  fs::remove_all(dir_ / "profile");  // the same menu again, not one the first run changed
  Shoot(run, "kept.png");
  EXPECT_GT(repeats(), 30u) << printed_;
  ASSERT_EQ(rgb_.size(), drawnStraight.size());
  // The same frame: 8-bit rounding of the kept colours; a few pixels on the
  // main menu's translucent edges round further (as before frames were laid
  // again).
  int most = 0;
  EXPECT_LE(PixelsOff(drawnStraight, most), 20);
}

TEST_F(ClientSmoke, AStillMenuOpaqueToTheEdgesIsLaidWithoutTheWorldBehindIt) {
  // The achievements screen covers the whole window: at rest, the world
  // under it is not drawn, and the frame looks as drawn straight over it.
  const std::vector<std::string> run = MenuRun("at 1 press AchievementsBtn\n", "3");
  auto hidden = [this] {
    size_t n = 0;
    return Stat("frames laid again, ", "frames laid again, %zu without", n) ? n : size_t{999999};
  };
  std::vector<std::string> args = run;
  args.push_back("--ui-straight");
  Shoot(args, "straight.png");
  EXPECT_EQ(hidden(), 0u) << printed_;  // nothing kept, nothing known to cover
  const std::vector<uint8_t> drawnStraight = rgb_;
  fs::remove_all(dir_ / "profile");
  Shoot(run, "kept.png");
  EXPECT_GT(hidden(), 30u) << printed_;
  EXPECT_LT(hidden(), 999999u) << printed_;
  ASSERT_EQ(rgb_.size(), drawnStraight.size());
  // Within the picture's own rounding: a few dozen pixels of the title's
  // soft edges, never a patch of world.
  int most = 0;
  EXPECT_LE(PixelsOff(drawnStraight, most), 80);
  EXPECT_LE(most, 24);
}

TEST(Screenshot, BlankFramesAreRecognised) {
  std::vector<uint8_t> flat(64 * 64 * 3, 90);
  EXPECT_FALSE(app::LooksDrawn(64, 64, flat));
  for (size_t i = 0; i < flat.size() / 3; i += 7) flat[i * 3] = 250;
  EXPECT_TRUE(app::LooksDrawn(64, 64, flat));
  EXPECT_FALSE(app::LooksDrawn(0, 0, {}));
}

}  // namespace
