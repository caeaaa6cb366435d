#pragma once
// Every sprite the interface draws, painted in code at start-up into one
// RGBA atlas: icons (coins, gems, experience, abilities, locks, stars), lion
// faces for cards and avatars, frames and panels (nine-sliced), joystick
// parts, markers and minimap symbols. Pure CPU data; the UI renderer uploads it.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace app {

struct SpriteInfo {
  float x = 0, y = 0, w = 0, h = 0;  // atlas pixels, top-left origin
  float border = 0;                  // nine-slice border in sprite pixels, 0 = none
  float aspect = 1;                  // width / height of the drawn sprite
};

class SpriteAtlas {
 public:
  // Paints every sprite (a few hundred milliseconds at most).
  void Build();
  // Adds a picture painted elsewhere (straight RGBA, rows top to bottom),
  // replacing one of the same name. Call after Build, before the upload.
  void AddImage(const std::string& name, int w, int h, const std::vector<uint8_t>& rgba) {
    resolved_.clear();
    Add(name, w, h, 0, rgba);
  }

  // The sprite for a name the game uses; names are matched exactly first,
  // then by the words they contain ("CoinIcon" -> coin), else the plain panel.
  const SpriteInfo& Find(std::string_view name) const;
  bool Has(std::string_view exactName) const;
  // The name Find resolves to (tests, debugging).
  std::string Resolve(std::string_view name) const;
  // Whether a name only got the fallback panel (no sprite or word matched).
  bool IsFallback(std::string_view name) const;
  const SpriteInfo& White() const { return white_; }

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  std::vector<std::string> Names() const;

 private:
  void Add(const std::string& name, int w, int h, float border, const std::vector<uint8_t>& rgba);
  std::unordered_map<std::string, SpriteInfo> sprites_;
  mutable std::unordered_map<std::string, std::string> resolved_;
  SpriteInfo white_;
  std::vector<uint8_t> pixels_;
  int width_ = 2048, height_ = 1024;
  int penX_ = 0, penY_ = 0, rowH_ = 0;
};

}  // namespace app
