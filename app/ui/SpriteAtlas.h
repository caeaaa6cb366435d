#pragma once
// Every sprite the interface draws, painted in code at start-up into one
// RGBA atlas: icons (coins, gems, experience, abilities, locks, stars), lion
// faces for cards and avatars, frames and panels (nine-sliced), joystick
// parts, markers and minimap symbols. Pure CPU data; the UI renderer uploads it.
#include <cstdint>
#include <functional>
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
    Add(name, w, h, 0, rgba);
  }

  // The drawing for a sprite name the game uses. Names are exact: a painted
  // sprite, a name of the table of the game's own names, an achievement
  // medal ("Ach_" + its name) or a roster lion ("lion:K"). Anything else is
  // unknown and draws the loud "Missing" square.
  const SpriteInfo& Find(std::string_view name) const;
  bool Has(std::string_view exactName) const;
  // The drawing a name stands for ("Missing" when unknown, "White" for "").
  // The view stays valid while the atlas lives.
  std::string_view Resolve(std::string_view name) const;
  // Whether the atlas has a drawing for the name.
  bool Known(std::string_view name) const;
  const SpriteInfo& White() const { return white_; }

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  std::vector<std::string> Names() const;

 private:
  void Add(const std::string& name, int w, int h, float border, const std::vector<uint8_t>& rgba);
  // Looked up by views: drawing names every frame builds no strings.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, SpriteInfo, NameHash, std::equal_to<>> sprites_;
  SpriteInfo white_;
  std::vector<uint8_t> pixels_;
  int width_ = 2048, height_ = 1024;
  int penX_ = 0, penY_ = 0, rowH_ = 0;
};

}  // namespace app
