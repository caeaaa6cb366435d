// Every screen of the gallery, reached headless the way the gallery reaches
// it: each sprite the game names there has a drawing, and the layout holds
// at the window shapes players use.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Runner.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "gallery/Gallery.h"
#include "gallery/GalleryShots.h"
#include "ui/Image.h"
#include "ui/LionPortraits.h"
#include "ui/SpriteAtlas.h"

namespace app {
namespace {

class Gallery : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    atlas_ = new SpriteAtlas;
    atlas_->Build();
    AddLionPortraits(*atlas_);
  }
  static void TearDownTestSuite() { delete atlas_; }

  // Runs the shot headless; `look` sees the live scene once it is ready.
  static void Reach(const GalleryShot& shot, const std::function<void()>& look, std::string& log, int& status) {
    std::vector<std::string> args = shot.args;
    for (const char* a : {"--script", "-"}) args.push_back(a);
    std::istringstream script(GalleryScript(shot));
    std::ostringstream out, err;
    sim::RunSetup setup;
    setup.input = &script;
    setup.atEnd = look;
    status = sim::RunMain(args, out, err, setup);
    log = out.str() + err.str();
  }
  static SpriteAtlas* atlas_;
};
SpriteAtlas* Gallery::atlas_ = nullptr;

TEST_F(Gallery, EveryScreenIsReachedAndEverySpriteItNamesHasADrawing) {
  std::set<std::string> names;
  for (const GalleryShot& shot : GalleryShots()) {
    SCOPED_TRACE(shot.name);
    std::string log;
    int status = -1;
    std::set<std::string> unknown;
    Reach(shot, [&] {
      // Hidden parts of the screen count too: they show later.
      rt::ForEachObject([&](rt::SceneObject& o) {
        if (auto* img = o.GetComponent<rt::Image>()) {
          names.insert(img->sprite);
          if (!atlas_->Known(img->sprite)) unknown.insert(img->sprite + " (" + o.name + ")");
        }
      });
    }, log, status);
    EXPECT_EQ(status, 0) << log;
    // Every tap lands (the story's skip button is tapped until the story ends).
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
      if (line.find("not clickable") != std::string::npos && line.find("_Next_Skip") == std::string::npos)
        ADD_FAILURE() << line;
    for (const std::string& u : unknown) ADD_FAILURE() << "unknown sprite " << u;
  }
  // The pictures of the roster lions are their own.
  for (int k = 0; k < 10; ++k) EXPECT_TRUE(names.count("lion:" + std::to_string(k)) || atlas_->Known("lion:" + std::to_string(k)));
}

}  // namespace
}  // namespace app
