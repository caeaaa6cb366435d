#pragma once
// The game's two faces (regular and bold) baked once into one signed-distance
// atlas, so text stays crisp at every size the canvas scale produces.
// Pure CPU data; the UI renderer uploads `pixels`.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/FontMetrics.h"

namespace app {

struct GlyphInfo {
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas pixels
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad relative to the pen, size-1 units, y down
  bool present = false;
};

class FontFace : public FontMetrics {
 public:
  float Advance(uint32_t cp) const override;
  float Kern(uint32_t left, uint32_t right) const override;
  float Ascent() const override { return ascent_; }
  float Descent() const override { return descent_; }
  float LineGap() const override { return lineGap_; }
  // The glyph for a code point, or the replacement glyph.
  const GlyphInfo& Glyph(uint32_t cp) const;

 private:
  friend class FontAtlas;
  struct Impl;
  std::shared_ptr<Impl> impl_;
  float ascent_ = 0.8f, descent_ = 0.2f, lineGap_ = 0;
};

class FontAtlas {
 public:
  static constexpr int kBakeSize = 44;   // em size of the baked glyphs, px
  static constexpr int kPadding = 6;     // distance field reach, px

  // Finds the faces in the usual font folders (or $SAVANNA_FONT_DIR).
  // False with a message naming what is missing and how to install it.
  bool LoadDefault(std::string& error);
  // Bakes from explicit files.
  bool Load(const std::string& regularPath, const std::string& boldPath, std::string& error);

  const FontFace& regular() const { return regular_; }
  const FontFace& bold() const { return bold_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  // The pixel distance of the field's 0..1 range at bake size (for shaders).
  static float FieldRange() { return 2.0f * kPadding; }

 private:
  bool Bake(FontFace& face, const std::string& path, std::string& error);
  FontFace regular_, bold_;
  std::vector<uint8_t> pixels_;
  int width_ = 1024, height_ = 1024;
  int penX_ = 1, penY_ = 1, rowH_ = 0;
};

// Where to find a font file by name; empty when not found.
std::string FindFontFile(const std::string& fileName);

}  // namespace app
