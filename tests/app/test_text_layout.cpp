// Text layout: wrapping, breaks, alignment and shrinking to fit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/FontAtlas.h"
#include "ui/TextLayout.h"
#include "ui/Utf8.h"

namespace app {
namespace {

// Every glyph is half an em wide; lines are exactly one em tall.
class MonoFont : public FontMetrics {
 public:
  float Advance(uint32_t) const override { return 0.5f; }
  float Kern(uint32_t, uint32_t) const override { return 0; }
  float Ascent() const override { return 0.8f; }
  float Descent() const override { return 0.2f; }
  float LineGap() const override { return 0; }
};

// The lines as strings, from glyph baselines.
std::vector<std::string> Lines(const TextBlock& b) {
  std::vector<std::string> out;
  float y = -1;
  for (const PlacedGlyph& g : b.glyphs) {
    if (out.empty() || g.y != y) {
      out.emplace_back();
      y = g.y;
    }
    out.back().push_back(static_cast<char>(g.codepoint));
  }
  return out;
}

TEST(TextLayout, WrapsAtSpacesAndHonoursLineBreaks) {
  MonoFont f;
  TextBlock b;
  TextStyle s;
  s.size = 10;  // 5 px per glyph
  // 40 px fits 8 glyphs.
  LayoutText(f, "the lion roars\nloud", s, 40, 100, b);
  EXPECT_EQ(Lines(b), (std::vector<std::string>{"thelion", "roars", "loud"}));
  EXPECT_EQ(b.lines, 3);
  // "the lion" is exactly 8 glyphs: it fits on one line, spaces are not drawn.
  EXPECT_FLOAT_EQ(b.glyphs[3].x, 20.0f);
}

TEST(TextLayout, BreaksAWordTooLongForTheBox) {
  MonoFont f;
  TextBlock b;
  TextStyle s;
  s.size = 10;
  LayoutText(f, "abcdefghij", s, 20, 100, b);
  EXPECT_EQ(Lines(b), (std::vector<std::string>{"abcd", "efgh", "ij"}));
}

TEST(TextLayout, AlignsInItsBox) {
  MonoFont f;
  TextBlock b;
  TextStyle s;
  s.size = 10;
  s.wrap = false;
  struct Case {
    HAlign h;
    VAlign v;
    float x, baseline;
  };
  // "ab" is 10 px wide and 10 px tall in a 100 x 50 box; baseline at 0.8 em.
  const Case cases[] = {{HAlign::Left, VAlign::Top, 0, 8},
                        {HAlign::Center, VAlign::Middle, 45, 28},
                        {HAlign::Right, VAlign::Bottom, 90, 48}};
  for (const Case& c : cases) {
    s.h = c.h;
    s.v = c.v;
    LayoutText(f, "ab", s, 100, 50, b);
    ASSERT_EQ(b.glyphs.size(), 2u);
    EXPECT_FLOAT_EQ(b.glyphs[0].x, c.x);
    EXPECT_FLOAT_EQ(b.glyphs[0].y, c.baseline);
  }
}

TEST(TextLayout, BestFitShrinksUntilTheTextFits) {
  MonoFont f;
  TextBlock b;
  TextStyle s;
  s.size = 40;
  s.bestFit = true;
  s.minSize = 4;
  LayoutText(f, "Bring Your Cub Home", s, 200, 60, b);
  EXPECT_LT(b.size, 40.0f);
  EXPECT_LE(b.height, 60.5f);
  EXPECT_LE(b.width, 200.5f);
  // It never goes below the floor, even when nothing fits.
  s.minSize = 30;
  LayoutText(f, "Bring Your Cub Home", s, 10, 10, b);
  EXPECT_FLOAT_EQ(b.size, 30.0f);
}

TEST(TextLayout, DecodesUtf8AndMeasures) {
  MonoFont f;
  std::string s = "\xC3\xA9t\xC3\xA9";  // été
  size_t i = 0;
  EXPECT_EQ(NextCodepoint(s, i), 0xE9u);
  EXPECT_EQ(NextCodepoint(s, i), static_cast<uint32_t>('t'));
  EXPECT_FLOAT_EQ(MeasureLine(f, s, 10), 15.0f);
  std::string bad = "\xC3";
  i = 0;
  EXPECT_EQ(NextCodepoint(bad, i), 0xFFFDu);
}

TEST(FontAtlas, BakesTheGameFontsOrSaysWhatIsMissing) {
  FontAtlas atlas;
  std::string error;
  if (!atlas.LoadDefault(error)) {
    EXPECT_NE(error.find("fonts-dejavu-core"), std::string::npos) << error;
    GTEST_SKIP() << error;
  }
  const FontFace& f = atlas.regular();
  EXPECT_GT(f.Advance('W'), f.Advance('i'));
  EXPECT_TRUE(f.Glyph('A').present);
  EXPECT_FALSE(f.Glyph(' ').present);  // nothing to draw for a space
  // An unknown code point draws the replacement glyph.
  EXPECT_TRUE(f.Glyph(0x4E00).present);
  EXPECT_GT(atlas.bold().Advance('m'), f.Advance('m') * 0.99f);
  // Code points outside the baked set measure as the replacement.
  EXPECT_FLOAT_EQ(f.Advance(0x4E00), f.Advance('?'));
  std::string none;
  FontAtlas missing;
  EXPECT_FALSE(missing.Load("/nonexistent/font.ttf", "/nonexistent/bold.ttf", none));
  EXPECT_NE(none.find("/nonexistent/font.ttf"), std::string::npos);
}

TEST(FontAtlas, KerningIsTheFontsAndStaysTheSameWhenAskedAgain) {
  FontAtlas atlas;
  std::string error;
  if (!atlas.LoadDefault(error)) GTEST_SKIP() << error;
  for (const FontFace* f : {&atlas.regular(), &atlas.bold()}) {
    struct Pair {
      uint32_t l, r;
      bool tighter;
    };
    // "AV" and "To" pull together in these faces; "oo" does not move.
    for (const Pair p : {Pair{'A', 'V', true}, Pair{'T', 'o', true}, Pair{'o', 'o', false}}) {
      const float first = f->Kern(p.l, p.r);
      EXPECT_EQ(f->Kern(p.l, p.r), first);
      if (p.tighter) EXPECT_LT(first, 0.0f) << char(p.l) << char(p.r);
      else EXPECT_EQ(first, 0.0f) << char(p.l) << char(p.r);
    }
    // Baked code points above 255, and ones not baked at all.
    EXPECT_EQ(f->Kern(0x2014, 'A'), f->Kern(0x2014, 'A'));
    EXPECT_EQ(f->Kern(0x4E00, 0x4E01), 0.0f);
    EXPECT_EQ(f->Kern(0x1F600, 'A'), 0.0f);
  }
}

}  // namespace
}  // namespace app
