// The interface's drawing helpers: fills, nine-slices, code-drawn sprites.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "ui/Raster.h"
#include "ui/SpriteAtlas.h"
#include "ui/SpritePainters.h"
#include "ui/UiGeometry.h"

namespace app {
namespace {

using rt::Vec2;

float FanArea(const std::vector<Vec2>& fan) {
  float a = 0;
  for (size_t i = 1; i + 1 < fan.size(); ++i) {
    Vec2 u = fan[i] - fan[0], v = fan[i + 1] - fan[0];
    a += std::fabs(u.x * v.y - u.y * v.x) * 0.5f;
  }
  return a;
}

TEST(RadialFill, CoversTheAmountOfTheSquare) {
  std::vector<Vec2> fan;
  // Quarter turns from an edge's middle cut the square into equal parts.
  for (float amount : {0.25f, 0.5f, 0.75f, 1.0f})
    for (int origin = 0; origin < 4; ++origin)
      for (bool cw : {true, false}) {
        RadialFillFan(amount, origin, cw, fan);
        EXPECT_NEAR(FanArea(fan), amount, 1e-4f) << amount << " origin " << origin;
      }
  RadialFillFan(0.0f, 2, true, fan);
  EXPECT_TRUE(fan.empty());
  RadialFillFan(-3.0f, 2, true, fan);
  EXPECT_TRUE(fan.empty());
}

TEST(RadialFill, StartsAtItsOriginAndTurnsTheRightWay) {
  std::vector<Vec2> fan;
  // From the top, a quarter clockwise ends at the right edge's middle.
  RadialFillFan(0.25f, 2, true, fan);
  ASSERT_GE(fan.size(), 3u);
  EXPECT_NEAR(fan[1].x, 0.5f, 1e-5f);
  EXPECT_NEAR(fan[1].y, 1.0f, 1e-5f);
  EXPECT_NEAR(fan.back().x, 1.0f, 1e-5f);
  EXPECT_NEAR(fan.back().y, 0.5f, 1e-5f);
  RadialFillFan(0.25f, 2, false, fan);
  EXPECT_NEAR(fan.back().x, 0.0f, 1e-5f);
  // From the bottom, a little clockwise lies left of the bottom middle.
  RadialFillFan(0.05f, 0, true, fan);
  EXPECT_LT(fan.back().x, 0.5f);
  EXPECT_NEAR(fan.back().y, 0.0f, 1e-5f);
}

TEST(NineSlice, BordersShrinkWhenTheBoxIsSmall) {
  SliceSpans s = Slice(100, 20);
  EXPECT_FLOAT_EQ(s.pos[1], 20);
  EXPECT_FLOAT_EQ(s.pos[2], 80);
  s = Slice(30, 20);
  EXPECT_FLOAT_EQ(s.pos[1], 15);
  EXPECT_FLOAT_EQ(s.pos[2], 15);
}

TEST(WorldLabel, HeldBetweenReadableAndModestThenFadedOut) {
  // Species label (28 units) on a 720-line screen: natural sizes from an
  // animal at the lens to one far across the plain.
  const float least = 0.019f * 720 / 28, most = 0.032f * 720 / 28;
  const struct {
    float natural, unit, alpha;
  } cases[] = {
      {5.0f, most, 1},             // at the lens: no giant name over the view
      {most, most, 1},
      {0.6f, 0.6f, 1},             // in range: as the world has it
      {least, least, 1},
      {least * 0.8f, least, 1},    // a little further: still readable
      {least * 0.5f, least, 3.0f / 7.0f},
      {least * 0.35f, least, 0},   // far: gone rather than a speck
      {0.01f, least, 0},
  };
  for (const auto& c : cases) {
    const WorldLabelSize s = HoldWorldLabel(c.natural, 28, 720);
    EXPECT_NEAR(s.unit, c.unit, 1e-4f) << c.natural;
    EXPECT_NEAR(s.alpha, c.alpha, 1e-4f) << c.natural;
  }
  // The same share of the screen at any height.
  EXPECT_NEAR(HoldWorldLabel(5.0f, 28, 1080).unit * 28, 0.032f * 1080, 1e-3f);
}

TEST(WorldLabel, DropsUnderTheTopControlsItWouldRunUnder) {
  // y up on a 1280 x 720 screen: the timer box and the map along the top.
  const rt::Rect top[] = {{545, 620, 190, 50}, {980, 540, 155, 155}};
  const struct {
    const char* what;
    rt::Rect box;
    float drop;
  } cases[] = {
      {"clear of them", {300, 600, 120, 30}, 0},
      {"under the timer", {600, 640, 120, 30}, 620 - 7 - 670},
      {"just touching the timer's gap", {600, 585, 120, 30}, 620 - 7 - 615},
      {"beside the timer, same height", {400, 640, 120, 30}, 0},
      {"under the map", {1000, 600, 120, 30}, 540 - 7 - 630},
      {"across both: under the lower", {700, 630, 320, 30}, 540 - 7 - 660},
      {"above the timer's top", {600, 675, 120, 30}, 0},
  };
  for (const auto& c : cases) EXPECT_NEAR(DropClear(c.box, top, 2, 7), c.drop, 1e-3f) << c.what;
  EXPECT_EQ(DropClear({600, 640, 120, 30}, top, 0, 7), 0);
}

TEST(Raster, CoverageIsSmoothAtEdges) {
  Raster r(32, 32);
  r.Fill(sdf::Circle({0.5f, 0.5f}, 0.25f), rt::Color{1, 0, 0, 1});
  EXPECT_FLOAT_EQ(r.At(16, 16).a, 1.0f);
  EXPECT_FLOAT_EQ(r.At(1, 1).a, 0.0f);
  // Some pixels on the rim are partly covered.
  int partial = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) partial += r.At(x, y).a > 0.05f && r.At(x, y).a < 0.95f;
  EXPECT_GT(partial, 8);
  // Painting over keeps the colour straight (not premultiplied) in the output.
  std::vector<uint8_t> px;
  r.ToRgba8(px);
  EXPECT_EQ(px[(16 * 32 + 16) * 4], 255);
  EXPECT_EQ(px[(16 * 32 + 16) * 4 + 1], 0);
}

TEST(Raster, ShapesCombine) {
  auto ring = sdf::Subtract(sdf::Circle({0.5f, 0.5f}, 0.4f), sdf::Circle({0.5f, 0.5f}, 0.2f));
  EXPECT_GT(ring({0.5f, 0.5f}), 0.0f);   // the hole
  EXPECT_LT(ring({0.5f, 0.8f}), 0.0f);   // the band
  auto star = sdf::Star({0.5f, 0.5f}, 0.4f, 0.2f, 5);
  EXPECT_LT(star({0.5f, 0.5f}), 0.0f);
  EXPECT_GT(star({0.05f, 0.05f}), 0.0f);
}

class Sprites : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    atlas_ = new SpriteAtlas;
    atlas_->Build();
  }
  static void TearDownTestSuite() { delete atlas_; }
  static SpriteAtlas* atlas_;
};
SpriteAtlas* Sprites::atlas_ = nullptr;

TEST_F(Sprites, EveryPainterHasAPlaceOfItsOwnInTheAtlas) {
  std::vector<SpriteInfo> placed;
  for (const SpriteDef& d : SpriteDefs()) {
    ASSERT_TRUE(atlas_->Has(d.name)) << d.name;
    placed.push_back(atlas_->Find(d.name));
  }
  for (size_t i = 0; i < placed.size(); ++i) {
    const SpriteInfo& a = placed[i];
    EXPECT_LE(a.x + a.w, static_cast<float>(atlas_->width()));
    EXPECT_LE(a.y + a.h, static_cast<float>(atlas_->height()));
    for (size_t j = i + 1; j < placed.size(); ++j) {
      const SpriteInfo& b = placed[j];
      bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
      EXPECT_TRUE(apart) << SpriteDefs()[i].name << " overlaps " << SpriteDefs()[j].name;
    }
  }
  // Sprites are not blank.
  const SpriteInfo& coin = atlas_->Find("Coin");
  const auto& px = atlas_->pixels();
  size_t centre = (static_cast<size_t>(coin.y + coin.h / 2) * atlas_->width() + static_cast<size_t>(coin.x + coin.w / 2)) * 4;
  EXPECT_GT(px[centre + 3], 200);
}

TEST_F(Sprites, NamesResolveExactlyAndUnknownNamesAreNotGuessed) {
  struct Case {
    const char* name;
    const char* sprite;
  };
  const Case cases[] = {{"ClawIcon", "Claw"},       {"WingsIcon", "Fly"},        {"HealthBar", "Bar"},
                        {"XpBar", "Bar"},           {"XpBadge", "Xp"},           {"CoinIcon", "Coin"},
                        {"GemIcon", "Gem"},         {"RareChest", "Chest"},      {"Avatar3", "Avatar3"},
                        {"PauseIcon", "Pause"},     {"ShopBackground", "Scenery"}, {"ShopFrame", "Panel"},
                        {"JoystickBackground", "JoystickBase"}, {"MiniMapFrame", "MinimapFrame"},
                        {"PanelBackground", "White"}, {"", "White"},
                        {"Ach_FirstBlood", "Medal"},
                        // Words inside a name mean nothing: these are not sprites.
                        {"SomethingNew", "Missing"}, {"avatar_11", "Missing"}, {"StaminaBarFill", "Missing"},
                        {"ShopBackgroundFrame", "Missing"}, {"lion:10", "Missing"}, {"Ach_", "Missing"}};
  for (const Case& c : cases) EXPECT_EQ(atlas_->Resolve(c.name), c.sprite) << c.name;
  EXPECT_FALSE(atlas_->Known("SomethingNew"));
  EXPECT_TRUE(atlas_->Known("Coin"));
  // Nine-sliced frames keep their corners.
  EXPECT_GT(atlas_->Find("Panel").border, 0.0f);
  EXPECT_EQ(atlas_->Find("Coin").border, 0.0f);
}

// Rows of tile kinds, top row first as drawn here ('.' clear, 'o' opaque,
// 'b' blended); the grid itself runs from the bottom.
std::vector<uint8_t> Grid(const std::vector<std::string>& picture, int& cols, int& rows) {
  rows = static_cast<int>(picture.size());
  cols = static_cast<int>(picture[0].size());
  std::vector<uint8_t> g;
  for (int y = rows - 1; y >= 0; --y)
    for (char c : picture[static_cast<size_t>(y)]) g.push_back(c == 'o' ? 1 : c == 'b' ? 2 : 0);
  return g;
}

// Every tile that is not clear lies in exactly one rectangle of its kind.
void ExpectExactCover(const std::vector<uint8_t>& g, int cols, int rows, const std::vector<TileRect>& rects) {
  std::vector<int> hits(g.size(), 0);
  for (const TileRect& r : rects)
    for (int y = r.y0; y < r.y1; ++y)
      for (int x = r.x0; x < r.x1; ++x) {
        const size_t i = static_cast<size_t>(y * cols + x);
        EXPECT_EQ(g[i], r.kind) << "tile " << x << "," << y;
        ++hits[i];
      }
  for (size_t i = 0; i < g.size(); ++i) EXPECT_EQ(hits[i], g[i] ? 1 : 0) << "tile " << i % cols << "," << i / cols;
  (void)rows;
}

TEST(TileRects, JoinRunsAlongRowsAndMatchingRunsUpward) {
  struct Case {
    const char* what;
    std::vector<std::string> picture;
    size_t rects;
  };
  const std::vector<Case> cases = {
      {"a menu over the whole screen, soft at its edges", {"bbbbb", "oooob", "oooob", "bbbbb"}, 4},
      {"nothing kept", {"...", "..."}, 0},
      {"one tile", {"...", ".o."}, 1},
      {"runs that differ stay apart", {"ooo.", "oo..", "ooo."}, 3},
      {"kinds side by side", {"obo", "obo", "obo"}, 3},
      {"a gap splits a column", {"o", ".", "o"}, 2},
      {"a frame around a hole", {"oooo", "o..o", "oooo"}, 4},
  };
  std::vector<TileRect> rects;
  std::vector<size_t> live, next;
  for (const Case& c : cases) {
    int cols = 0, rows = 0;
    const std::vector<uint8_t> g = Grid(c.picture, cols, rows);
    TileRects(g, cols, rows, rects, live, next);
    EXPECT_EQ(rects.size(), c.rects) << c.what;
    ExpectExactCover(g, cols, rows, rects);
  }
}

TEST(TileRects, CoverAnyGridExactly) {
  std::mt19937 rng(7);
  std::vector<TileRect> rects;
  std::vector<size_t> live, next;
  for (int round = 0; round < 200; ++round) {
    const int cols = 1 + static_cast<int>(rng() % 12), rows = 1 + static_cast<int>(rng() % 9);
    std::vector<uint8_t> g(static_cast<size_t>(cols * rows));
    // Mostly long runs, as a screen's tiles are.
    uint8_t kind = 0;
    for (uint8_t& t : g) {
      if (rng() % 4 == 0) kind = static_cast<uint8_t>(rng() % 3);
      t = kind;
    }
    TileRects(g, cols, rows, rects, live, next);
    ExpectExactCover(g, cols, rows, rects);
    if (::testing::Test::HasFailure()) break;
  }
}

}  // namespace
}  // namespace app
