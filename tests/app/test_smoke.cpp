// The client itself under a virtual X server: it starts, draws the game and
// writes a screenshot that is not blank. Skipped where no X server can start.
#include <gtest/gtest.h>

#include <filesystem>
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
  // Runs the client to a screenshot and checks it shows something.
  void Shoot(std::vector<std::string> args, const char* file) {
    fs::path png = dir_ / file;
    args.insert(args.end(), {"--screenshot", png.string(), "--profile", (dir_ / "profile").string(), "--mute"});
    ASSERT_EQ(RunClient(x_.display(), args), 0);
    ASSERT_TRUE(fs::exists(png));
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(png.c_str(), &w, &h, &n, 3);
    ASSERT_NE(data, nullptr);
    std::vector<uint8_t> rgb(data, data + static_cast<size_t>(w) * h * 3);
    stbi_image_free(data);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    EXPECT_TRUE(app::LooksDrawn(w, h, rgb)) << png << " is blank";
  }
  VirtualDisplay x_;
  fs::path dir_;
};

TEST_F(ClientSmoke, MainMenuScreenshot) { Shoot({"--scene", "1", "--after", "1.5"}, "menu.png"); }

TEST_F(ClientSmoke, LevelScreenshot) { Shoot({"--career", "2", "--after", "3"}, "level.png"); }

TEST(Screenshot, BlankFramesAreRecognised) {
  std::vector<uint8_t> flat(64 * 64 * 3, 90);
  EXPECT_FALSE(app::LooksDrawn(64, 64, flat));
  for (size_t i = 0; i < flat.size() / 3; i += 7) flat[i * 3] = 250;
  EXPECT_TRUE(app::LooksDrawn(64, 64, flat));
  EXPECT_FALSE(app::LooksDrawn(0, 0, {}));
}

}  // namespace
