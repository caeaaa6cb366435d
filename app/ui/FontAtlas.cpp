/*
 * Bakes the regular and bold faces into one shared signed-distance sheet and answers the metric
 * queries of text layout. Load clears the sheet and bakes the faces in turn, the second continuing
 * where the first left the pen. A bake gives code points slots that index glyphs, advances and
 * kerning, so a lookup goes from code point to slot to array. Until a load succeeds, the faces
 * answer with fixed fallbacks.
 */
#include "ui/FontAtlas.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unordered_map>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

namespace app {

// Baked code points get dense slots, so metrics are array reads and the
// kerning of every pair has its place from the start: text laid out in play
// never grows a table.
struct FontFace::Impl {
  // info keeps a raw pointer into these bytes, so they must stay in place and unchanged while the
  // face is in use.
  std::vector<unsigned char> ttf;
  stbtt_fontinfo info{};
  float unitScale = 0;  // font units -> size-1 units
  std::vector<int16_t> lowSlot = std::vector<int16_t>(256, -1);  // code points below 256
  std::unordered_map<uint32_t, int> highSlot;                    // the few above
  std::vector<int> glyphIndex;                                   // by slot
  std::vector<GlyphInfo> glyphs;
  std::vector<float> advances;
  int questionSlot = -1;
  GlyphInfo missing;
  // slot * count + slot; NaN until the pair is first asked for.
  mutable std::vector<float> kerns;

  int Slot(uint32_t cp) const {
    if (cp < 256) return lowSlot[cp];
    auto it = highSlot.find(cp);
    return it != highSlot.end() ? it->second : -1;
  }
};

float FontFace::Advance(uint32_t cp) const {
  if (!impl_) return 0.5f;
  int s = impl_->Slot(cp);
  if (s < 0) s = impl_->questionSlot;
  return s >= 0 ? impl_->advances[static_cast<size_t>(s)] : 0.5f;
}

float FontFace::Kern(uint32_t l, uint32_t r) const {
  if (!impl_ || l > 0xFFFF || r > 0xFFFF) return 0;
  const int a = impl_->Slot(l), b = impl_->Slot(r);
  // A pair with an unbaked side has no cell in the table, so the font is asked again on each call.
  if (a < 0 || b < 0) {
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(l), static_cast<int>(r))) *
           impl_->unitScale;
  }
  // Order matters: with 200 glyphs, slot 3 before 5 uses cell 605, while 5 before 3 uses cell
  // 1003.
  float& k = impl_->kerns[static_cast<size_t>(a) * impl_->glyphs.size() + static_cast<size_t>(b)];
  // NaN marks a pair not yet asked for because 0 is a valid kerning result.
  if (std::isnan(k))
    k = static_cast<float>(stbtt_GetGlyphKernAdvance(&impl_->info, impl_->glyphIndex[static_cast<size_t>(a)],
                                                     impl_->glyphIndex[static_cast<size_t>(b)])) *
        impl_->unitScale;
  return k;
}

const GlyphInfo& FontFace::Glyph(uint32_t cp) const {
  static const GlyphInfo none;
  if (!impl_) return none;
  const int s = impl_->Slot(cp);
  return s >= 0 ? impl_->glyphs[static_cast<size_t>(s)] : impl_->missing;
}

std::string FindFontFile(const std::string& fileName) {
  std::vector<std::string> dirs;
  if (const char* d = std::getenv("SAVANNA_FONT_DIR")) dirs.emplace_back(d);
  dirs.insert(dirs.end(), {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF", "/usr/share/fonts/dejavu",
                           "/usr/local/share/fonts", "/usr/share/fonts/truetype"});
  for (const std::string& d : dirs) {
    std::string p = d + "/" + fileName;
    if (std::FILE* f = std::fopen(p.c_str(), "rb")) {
      std::fclose(f);
      return p;
    }
  }
  return {};
}

bool FontAtlas::LoadDefault(std::string& error) {
  std::string regular = FindFontFile("DejaVuSans.ttf");
  std::string bold = FindFontFile("DejaVuSans-Bold.ttf");
  if (regular.empty() || bold.empty()) {
    error = "the DejaVu Sans fonts (DejaVuSans.ttf, DejaVuSans-Bold.ttf) were not found; install the package "
            "fonts-dejavu-core or set SAVANNA_FONT_DIR to a folder holding them";
    return false;
  }
  return Load(regular, bold, error);
}

bool FontAtlas::Load(const std::string& regularPath, const std::string& boldPath, std::string& error) {
  // height_ keeps any earlier growth, so a second Load clears a sheet of that size.
  pixels_.assign(static_cast<size_t>(width_) * height_, 0);
  penX_ = penY_ = 1;
  rowH_ = 0;
  return Bake(regular_, regularPath, error) && Bake(bold_, boldPath, error);
}

bool FontAtlas::Bake(FontFace& face, const std::string& path, std::string& error) {
  auto impl = std::make_shared<FontFace::Impl>();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read font " + path;
    return false;
  }
  impl->ttf.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!stbtt_InitFont(&impl->info, impl->ttf.data(), stbtt_GetFontOffsetForIndex(impl->ttf.data(), 0))) {
    error = "not a usable TrueType font: " + path;
    return false;
  }
  // With 2048 units to the em, an advance of 1024 becomes 0.5.
  impl->unitScale = stbtt_ScaleForMappingEmToPixels(&impl->info, 1.0f);
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(&impl->info, &asc, &desc, &gap);
  face.ascent_ = static_cast<float>(asc) * impl->unitScale;
  face.descent_ = static_cast<float>(-desc) * impl->unitScale;
  face.lineGap_ = static_cast<float>(gap) * impl->unitScale;

  const float bakeScale = stbtt_ScaleForMappingEmToPixels(&impl->info, static_cast<float>(kBakeSize));
  std::vector<uint32_t> cps;
  for (uint32_t c = 32; c < 127; ++c) cps.push_back(c);
  for (uint32_t c = 160; c < 256; ++c) cps.push_back(c);
  for (uint32_t c : {0x2022u, 0x2013u, 0x2014u, 0x2019u, 0x201Cu, 0x201Du, 0x2026u, 0x2190u, 0x2192u, 0x2191u,
                     0x2193u, 0x2605u, 0x2713u, 0x00D7u, 0x221Eu, 0xFFFDu})
    cps.push_back(c);

  const float inv = 1.0f / static_cast<float>(kBakeSize);
  for (uint32_t cp : cps) {
    int glyphIndex = stbtt_FindGlyphIndex(&impl->info, static_cast<int>(cp));
    // Index 0 is the font's own missing glyph. Skipping it leaves the slot at -1, so Glyph and
    // Advance fall back to '?', which is therefore kept even at index 0.
    if (glyphIndex == 0 && cp != '?') continue;
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&impl->info, glyphIndex, &adv, &lsb);
    // The slot is the count before this pass adds its glyph; glyphIndex, advances and glyphs must
    // each gain one entry per pass to stay aligned.
    const int slot = static_cast<int>(impl->glyphs.size());
    if (cp < 256) impl->lowSlot[cp] = static_cast<int16_t>(slot);
    else impl->highSlot[cp] = slot;
    if (cp == '?') impl->questionSlot = slot;
    impl->glyphIndex.push_back(glyphIndex);
    impl->advances.push_back(static_cast<float>(adv) * impl->unitScale);
    GlyphInfo g;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    // The outline sits at 128 and the field drops 128 / 6, about 21.3, per pixel outwards: 3
    // pixels out gives 64, 6 gives 0. A glyph without an outline, such as the space, yields null
    // but still keeps its slot and advance.
    unsigned char* sdf = stbtt_GetGlyphSDF(&impl->info, bakeScale, glyphIndex, kPadding, 128,
                                           128.0f / static_cast<float>(kPadding), &w, &h, &xoff, &yoff);
    if (sdf) {
      // A glyph 50 wide at pen 980 would need 1031 of 1024 columns, so it opens a row below the
      // tallest glyph of this one.
      if (penX_ + w + 1 > width_) {
        penX_ = 1;
        penY_ += rowH_ + 1;
        rowH_ = 0;
      }
      if (penY_ + h + 1 > height_) {
        // Grow the atlas downward; existing rows keep their place.
        height_ *= 2;
        pixels_.resize(static_cast<size_t>(width_) * height_, 0);
      }
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          pixels_[static_cast<size_t>(penY_ + y) * width_ + penX_ + x] = sdf[y * w + x];
      stbtt_FreeSDF(sdf, nullptr);
      g.present = true;
      // Corners are stored in pixels, not 0..1 fractions, so later growth of the sheet does not
      // make them stale.
      g.u0 = static_cast<float>(penX_);
      g.v0 = static_cast<float>(penY_);
      g.u1 = static_cast<float>(penX_ + w);
      g.v1 = static_cast<float>(penY_ + h);
      // Offsets at bake size become size-1 units: -33 pixels gives -0.75. The quad includes the
      // padding around the ink.
      g.x0 = static_cast<float>(xoff) * inv;
      g.y0 = static_cast<float>(yoff) * inv;
      g.x1 = static_cast<float>(xoff + w) * inv;
      g.y1 = static_cast<float>(yoff + h) * inv;
      penX_ += w + 1;
      rowH_ = std::max(rowH_, h);
    }
    impl->glyphs.push_back(g);
  }
  if (impl->questionSlot >= 0) impl->missing = impl->glyphs[static_cast<size_t>(impl->questionSlot)];
  // The row stride is the glyph count, so the table can only be sized once this face's glyphs are
  // all in.
  impl->kerns.assign(impl->glyphs.size() * impl->glyphs.size(), std::numeric_limits<float>::quiet_NaN());
  // Both failure returns come before anything is written to face, so a failed bake leaves that
  // face as it was.
  face.impl_ = impl;
  return true;
}

}  // namespace app
