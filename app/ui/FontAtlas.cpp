#include "ui/FontAtlas.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unordered_map>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

namespace app {

struct FontFace::Impl {
  std::vector<unsigned char> ttf;
  stbtt_fontinfo info{};
  float unitScale = 0;  // font units -> size-1 units
  std::unordered_map<uint32_t, GlyphInfo> glyphs;
  std::unordered_map<uint32_t, float> advances;
  GlyphInfo missing;
  mutable std::unordered_map<uint64_t, float> kerns;
};

float FontFace::Advance(uint32_t cp) const {
  if (!impl_) return 0.5f;
  auto it = impl_->advances.find(cp);
  if (it != impl_->advances.end()) return it->second;
  auto q = impl_->advances.find('?');
  return q != impl_->advances.end() ? q->second : 0.5f;
}

float FontFace::Kern(uint32_t l, uint32_t r) const {
  if (!impl_ || l > 0xFFFF || r > 0xFFFF) return 0;
  uint64_t key = (static_cast<uint64_t>(l) << 32) | r;
  auto it = impl_->kerns.find(key);
  if (it != impl_->kerns.end()) return it->second;
  float k = static_cast<float>(stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(l), static_cast<int>(r))) *
            impl_->unitScale;
  impl_->kerns.emplace(key, k);
  return k;
}

const GlyphInfo& FontFace::Glyph(uint32_t cp) const {
  static const GlyphInfo none;
  if (!impl_) return none;
  auto it = impl_->glyphs.find(cp);
  if (it != impl_->glyphs.end()) return it->second;
  return impl_->missing;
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
    if (glyphIndex == 0 && cp != '?') continue;
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&impl->info, glyphIndex, &adv, &lsb);
    impl->advances[cp] = static_cast<float>(adv) * impl->unitScale;
    GlyphInfo g;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf = stbtt_GetGlyphSDF(&impl->info, bakeScale, glyphIndex, kPadding, 128,
                                           128.0f / static_cast<float>(kPadding), &w, &h, &xoff, &yoff);
    if (sdf) {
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
      g.u0 = static_cast<float>(penX_);
      g.v0 = static_cast<float>(penY_);
      g.u1 = static_cast<float>(penX_ + w);
      g.v1 = static_cast<float>(penY_ + h);
      g.x0 = static_cast<float>(xoff) * inv;
      g.y0 = static_cast<float>(yoff) * inv;
      g.x1 = static_cast<float>(xoff + w) * inv;
      g.y1 = static_cast<float>(yoff + h) * inv;
      penX_ += w + 1;
      rowH_ = std::max(rowH_, h);
    }
    impl->glyphs[cp] = g;
  }
  if (auto q = impl->glyphs.find('?'); q != impl->glyphs.end()) impl->missing = q->second;
  face.impl_ = impl;
  return true;
}

}  // namespace app
