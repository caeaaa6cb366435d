/*
 * Packs sprites into one RGBA pixel buffer and maps names to rectangles in it. Build clears the
 * map, lays down a white block, then rasterises each entry of SpriteDefs and hands the pixels to
 * Add, which places them left to right in rows using the shared pen fields. Lookups go through
 * Resolve, which turns a requested name into the name of a drawing; Find then fetches its
 * rectangle. Build has to come before AddImage, because it empties both the map and the pixels.
 */
#include "ui/SpriteAtlas.h"

#include <algorithm>

#include "ui/Raster.h"
#include "ui/SpritePainters.h"

namespace app {

namespace {

// The game's own sprite names and the drawing each one is. A screen names
// what it shows; this table says how that looks. No name is guessed.
struct Alias {
  const char* name;
  const char* sprite;
};
// Matching is exact and case-sensitive. An alias is followed once, never chained, so the right
// column must name a painted sprite: Find gives the white block for a target that is not in the
// map.
constexpr Alias kAliases[] = {
    // HUD
    {"ClawIcon", "Claw"}, {"FireIcon", "Fire"}, {"JumpIcon", "Jump"}, {"HuntIcon", "Hunt"},
    {"WingsIcon", "Fly"}, {"EatIcon", "Eat"}, {"DrinkIcon", "Drink"}, {"SwitchIcon", "Paw"},
    {"PauseIcon", "Pause"}, {"TaskIcon", "Scroll"}, {"CheckMark", "Check"}, {"FlyUpIcon", "Arrow"},
    {"FlyDownIcon", "Arrow"}, {"TimerBackground", "PanelDark"}, {"TaskScroll", "Parchment"},
    {"StoryScroll", "Parchment"}, {"BarBackground", "BarFrame"}, {"BarFill", "Bar"}, {"BarBack", "BarFrame"},
    {"HealthBar", "Bar"}, {"StaminaBar", "Bar"}, {"MiniMapFrame", "MinimapFrame"},
    {"JoystickBackground", "JoystickBase"}, {"MarkButton", "Marker"}, {"TargetMark", "Marker"},
    {"TapHint", "Arrow"}, {"Blur", "Vignette"}, {"Pointer", "Arrow"},
    // frames and panels
    {"ButtonWide", "Button"}, {"ButtonBg", "RoundPlate"}, {"ButtonGlow", "Ring"}, {"ButtonVideo", "Button"},
    {"CurrencyBox", "PanelDark"}, {"PanelBackground", "White"}, {"PanelShade", "White"}, {"RowPanel", "PanelDark"},
    {"NewsPanel", "PanelDark"}, {"PopupFrame", "Panel"}, {"ScreenBg", "Scenery"}, {"MenuBackground", "Scenery"},
    {"SplashBackground", "Scenery"}, {"ShopBackground", "Scenery"}, {"ShopFrame", "Panel"},
    {"ShopFrameLion", "Panel"}, {"RewardBox", "PanelDark"}, {"TabSelected", "Button"},
    {"TabUnselected", "PanelDark"}, {"TimerBack", "PanelDark"}, {"InputBackground", "PanelDark"},
    {"Overlay", "White"}, {"NoticeBadge", "Circle"}, {"ClaimedMark", "PanelDark"},
    // bars and sliders
    {"ProgressFill", "Bar"}, {"ProgressBack", "BarFrame"}, {"SliderBackground", "BarFrame"}, {"SliderFill", "Bar"},
    {"SliderHandle", "JoystickHandle"}, {"LoadingBarBackground", "BarFrame"}, {"LoadingBarFillingImage", "Bar"},
    {"XpBar", "Bar"}, {"XpBarBack", "BarFrame"}, {"XpBadge", "Xp"}, {"XpStar", "Xp"}, {"CardsBar", "Bar"},
    {"CardsBarBack", "BarFrame"}, {"AdFillBack", "BarFrame"}, {"FillImage", "Bar"},
    // currency, cards, chests
    {"CoinIcon", "Coin"}, {"GemIcon", "Gem"}, {"LockIcon", "Lock"}, {"CardFrame", "Card"}, {"CardGlow", "Glow"},
    {"ChestGlow", "Glow"}, {"CommonChest", "Chest"}, {"RareChest", "Chest"}, {"EpicChest", "Chest"},
    {"DailyChest", "Chest"}, {"RandomChest", "Chest"}, {"LevelUpChest", "Chest"}, {"Chest_Wood", "Chest"},
    {"Chest_Silver", "Chest"}, {"Chest_Gold", "Chest"}, {"Chest_Daily", "Chest"}, {"Chest_LevelUp", "Chest"},
    {"Coins_Small", "Coin"}, {"Coins_Medium", "Coin"}, {"Coins_Large", "Coin"}, {"Gems_Small", "Gem"},
    {"Gems_Medium", "Gem"}, {"Gems_Large", "Gem"}, {"Ability_Fire", "Fire"}, {"Ability_Claw", "Claw"},
    {"ShopRoof", "Cart"}, {"ShopBadgeChest", "Chest"}, {"ShopBadgeCard", "Card"},
    // menus
    {"AchievementsIcon", "Trophy"}, {"DailyTasksIcon", "Scroll"}, {"ItemIcon", "Star"}, {"MapIcon", "Circle"},
};

constexpr std::string_view kMedalPrefix = "Ach_";

// A linear scan where the first match wins, so a duplicate row further down would have no effect.
// Returns null when the name has no row.
const Alias* FindAlias(std::string_view name) {
  for (const Alias& a : kAliases)
    if (name == a.name) return &a;
  return nullptr;
}

}  // namespace

void SpriteAtlas::Build() {
  pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
  sprites_.clear();
  // The pen restarts, but height_ keeps whatever an earlier build grew it to.
  penX_ = penY_ = rowH_ = 0;
  // A white block for untextured quads.
  std::vector<uint8_t> white(8 * 8 * 4, 255);
  Add("White", 8, 8, 0, white);
  white_ = sprites_["White"];
  // Add put the block at (1, 1) with size 8 x 8, so this leaves texels 3 to 6 on both axes, two
  // texels away from the block's edge. The trimmed rectangle goes back into the map so that
  // Find("White") and White() agree.
  white_.x += 2; white_.y += 2; white_.w = 4; white_.h = 4;  // well inside its block
  sprites_["White"] = white_;
  std::vector<uint8_t> rgba;
  for (const SpriteDef& def : SpriteDefs()) {
    Raster r(def.width, def.height);
    def.paint(r);
    r.ToRgba8(rgba);
    Add(def.name, def.width, def.height, def.border, rgba);
  }
}

void SpriteAtlas::Add(const std::string& name, int w, int h, float border, const std::vector<uint8_t>& rgba) {
  // Each sprite sits in a 1-px frame of copies of its own edge, so a
  // smoothly sampled edge never picks up its neighbour or the clear between
  // (an opaque backdrop stays opaque to the screen's edge).
  const int gap = 1;
  // The frame adds 2 to both sides, so a 128 x 128 sprite takes 130 x 130. The width never grows,
  // so fw must not exceed width_.
  const int fw = w + 2 * gap, fh = h + 2 * gap;
  // The row is closed when the sprite does not fit. After the white block (10 wide) and twelve
  // 130-wide sprites the pen is at 1570; the 514-wide Scenery would end at 2084, past 2048, so it
  // opens a new row at y 130.
  if (penX_ + fw > width_) {
    penX_ = 0;
    penY_ += rowH_;
    rowH_ = 0;
  }
  while (penY_ + fh > height_) {
    // Only the height grows: rows are width_ pixels long, so pixels already written keep their
    // offsets and stored rectangles stay right.
    height_ *= 2;
    pixels_.resize(static_cast<size_t>(width_) * height_ * 4, 0);
  }
  // Runs one row past each end, and clamping repeats the first and last source rows there. The
  // side copies below run on those rows too, which fills the corners. w and h must be positive and
  // rgba must hold w * h * 4 bytes.
  for (int y = -gap; y < h + gap; ++y) {
    const int sy = std::clamp(y, 0, h - 1);
    uint8_t* row = pixels_.data() + (static_cast<size_t>(penY_ + gap + y) * width_ + penX_ + gap) * 4;
    const uint8_t* src = rgba.data() + static_cast<size_t>(sy) * w * 4;
    std::copy_n(src, static_cast<size_t>(w) * 4, row);
    for (int g = 1; g <= gap; ++g) {
      std::copy_n(src, 4, row - g * 4);
      std::copy_n(src + static_cast<size_t>(w - 1) * 4, 4, row + static_cast<size_t>(w - 1 + g) * 4);
    }
  }
  SpriteInfo info;
  // The rectangle skips the frame and covers the sprite proper.
  info.x = static_cast<float>(penX_ + gap);
  info.y = static_cast<float>(penY_ + gap);
  info.w = static_cast<float>(w);
  info.h = static_cast<float>(h);
  info.border = border;
  info.aspect = static_cast<float>(w) / static_cast<float>(h);
  sprites_[name] = info;
  penX_ += fw;
  rowH_ = std::max(rowH_, fh);
}

// Aliases do not count here: after Build, "Coin" is present but "CoinIcon" is not, though Known
// accepts both.
bool SpriteAtlas::Has(std::string_view exactName) const { return sprites_.find(exactName) != sprites_.end(); }

// Exact names come first, so a picture added under an alias's name replaces that alias. The result
// views a map key or a literal, never the caller's string. A bare "Ach_" is too short for a medal
// and gives "Missing".
std::string_view SpriteAtlas::Resolve(std::string_view name) const {
  if (name.empty()) return "White";
  if (auto it = sprites_.find(name); it != sprites_.end()) return it->first;
  if (const Alias* a = FindAlias(name)) return a->sprite;
  // Each achievement names its own medal; the view draws its emblem.
  if (name.size() > kMedalPrefix.size() && name.substr(0, kMedalPrefix.size()) == kMedalPrefix) return "Medal";
  return "Missing";
}

// Asking for "Missing" itself also answers false.
bool SpriteAtlas::Known(std::string_view name) const { return Resolve(name) != "Missing"; }

const SpriteInfo& SpriteAtlas::Find(std::string_view name) const {
  auto it = sprites_.find(Resolve(name));
  return it != sprites_.end() ? it->second : white_;
}

std::vector<std::string> SpriteAtlas::Names() const {
  std::vector<std::string> out;
  // The map has no useful order, hence the sort below. Aliases are not listed.
  for (auto& [n, s] : sprites_) out.push_back(n);
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace app
