// Every screen of the gallery, reached headless the way the gallery reaches
// it: each sprite the game names there has a drawing, and the layout holds
// at the window shapes players use (4:3, 16:9 small and large, 20:9).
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
#include "loop/Engine.h"
#include "ui/Button.h"
#include "ui/Focus.h"
#include "ui/FontAtlas.h"
#include "ui/Image.h"
#include "ui/LayoutReport.h"
#include "ui/LionPortraits.h"
#include "ui/Screen.h"
#include "ui/ScrollView.h"
#include "ui/SpriteAtlas.h"
#include "ui/UiQuery.h"

namespace app {
namespace {

}  // namespace

// Shots print as their names in test output.
void PrintTo(const GalleryShot& shot, std::ostream* os) { *os << shot.name; }

namespace {

class GalleryScreen : public ::testing::TestWithParam<GalleryShot> {
 protected:
  static void SetUpTestSuite() {
    atlas_ = new SpriteAtlas;
    atlas_->Build();
    AddLionPortraits(*atlas_);
    font_ = new FontAtlas;
    std::string error;
    if (!font_->LoadDefault(error)) {
      delete font_;
      font_ = nullptr;
    }
  }
  static void TearDownTestSuite() {
    delete atlas_;
    delete font_;
  }
  static SpriteAtlas* atlas_;
  static FontAtlas* font_;
};
SpriteAtlas* GalleryScreen::atlas_ = nullptr;
FontAtlas* GalleryScreen::font_ = nullptr;

TEST_P(GalleryScreen, IsReachedNamesOnlyKnownSpritesAndHoldsItsLayoutAtEveryWindowShape) {
  const GalleryShot& shot = GetParam();
  ASSERT_NE(font_, nullptr) << "the DejaVu fonts are missing";
  std::vector<std::string> unknown, problems, unreachable;
  std::vector<std::string> args = shot.args;
  for (const char* a : {"--script", "-"}) args.push_back(a);
  std::istringstream script(GalleryScript(shot));
  std::ostringstream out, err;
  sim::RunSetup setup;
  setup.input = &script;
  setup.atEnd = [&] {
    // Hidden parts of the screen count too: they show later.
    std::set<std::string> seen;
    rt::ForEachObject([&](rt::SceneObject& o) {
      if (auto* img = o.GetComponent<rt::Image>())
        if (!atlas_->Known(img->sprite) && seen.insert(img->sprite).second)
          unknown.push_back("\"" + img->sprite + "\" on " + o.name);
    });
    // Keyboard and gamepad alone reach every button a tap reaches: Tab
    // walks them all, and so do the arrows (the D-pad, the stick) from the
    // first focus.
    const auto checkReach = [&](const std::string& at) {
      const rt::Vec2 screen = rt::Screen::Size();
      if (rt::ui::MenuNavigationActive(screen)) {
        std::vector<rt::ui::DrawItem> items;
        rt::ui::CollectDrawList(screen, items);
        std::set<rt::Button*> tappable, reached;
        for (const rt::ui::DrawItem& it : items)
          if (auto* b = it.object->GetComponent<rt::Button>())
            if (rt::ui::HitTest(it.rect.center(), screen) == b) tappable.insert(b);
        rt::ui::ClearFocus();
        for (size_t i = 0; i < tappable.size() + 2; ++i) {
          rt::ui::Navigate(rt::ui::NavKey::Next, screen);
          if (rt::Button* f = rt::ui::FocusedButton(screen)) reached.insert(f);
        }
        for (rt::Button* b : tappable)
          if (!reached.count(b)) unreachable.push_back(at + ": " + b->gameObject().name);
        // Arrows from the first focus, every direction from every button
        // reached; lists are put back where they were afterwards.
        std::vector<std::pair<rt::ScrollView*, rt::Vec2>> lists;
        rt::ForEachObject([&](rt::SceneObject& o) {
          if (auto* s = o.GetComponent<rt::ScrollView>()) lists.push_back({s, s->normalizedPosition()});
        });
        rt::ui::ClearFocus();
        rt::ui::Navigate(rt::ui::NavKey::Down, screen);
        std::set<rt::Button*> byArrows;
        std::vector<rt::Button*> todo;
        if (rt::Button* first = rt::ui::FocusedButton(screen)) {
          byArrows.insert(first);
          todo.push_back(first);
        }
        while (!todo.empty()) {
          rt::Button* from = todo.back();
          todo.pop_back();
          for (auto key : {rt::ui::NavKey::Up, rt::ui::NavKey::Down, rt::ui::NavKey::Left, rt::ui::NavKey::Right}) {
            rt::ui::SetFocus(from);
            rt::ui::Navigate(key, screen);
            if (rt::Button* f = rt::ui::FocusedButton(screen); f && byArrows.insert(f).second) todo.push_back(f);
          }
        }
        for (rt::Button* b : tappable)
          if (!byArrows.count(b)) unreachable.push_back(at + ": " + b->gameObject().name + " (by arrows)");
        for (auto& [s, pos] : lists) s->SetNormalizedPosition(pos);
        rt::ui::ClearFocus();
      }
    };
    for (rt::Vec2 size : {rt::Vec2{1280, 720}, rt::Vec2{1024, 768}, rt::Vec2{1920, 1080}, rt::Vec2{2400, 1080}}) {
      rt::Screen::SetSize(size);
      // A few frames for what follows the screen's size (markers held at its edges).
      for (int i = 0; i < 6; ++i) rt::Engine::Get().Tick(1.0f / 60.0f);
      const std::string at = std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y));
      for (const LayoutProblem& p : CheckLayout(size, font_)) problems.push_back(at + ": " + p.Describe());
      checkReach(at);
    }
  };
  const int status = sim::RunMain(args, out, err, setup);
  const std::string log = out.str() + err.str();
  EXPECT_EQ(status, 0) << log;
  // Every tap lands (the story's skip button is tapped until the story ends).
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);)
    if (line.find("not clickable") != std::string::npos && line.find("_Next_Skip") == std::string::npos)
      ADD_FAILURE() << line;
  for (const std::string& u : unknown) ADD_FAILURE() << "unknown sprite " << u;
  for (const std::string& p : problems) ADD_FAILURE() << p;
  for (const std::string& b : unreachable) ADD_FAILURE() << "the keyboard does not reach " << b;
}

INSTANTIATE_TEST_SUITE_P(Gallery, GalleryScreen, ::testing::ValuesIn(GalleryShots()),
                         [](const ::testing::TestParamInfo<GalleryShot>& info) { return info.param.name; });

}  // namespace
}  // namespace app
