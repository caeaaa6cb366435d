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

const Alias* FindAlias(std::string_view name) {
  for (const Alias& a : kAliases)
    if (name == a.name) return &a;
  return nullptr;
}

}  // namespace

void SpriteAtlas::Build() {
  pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
  sprites_.clear();
  penX_ = penY_ = rowH_ = 0;
  // A white block for untextured quads.
  std::vector<uint8_t> white(8 * 8 * 4, 255);
  Add("White", 8, 8, 0, white);
  white_ = sprites_["White"];
  white_.x += 2; white_.y += 2; white_.w = 4; white_.h = 4;  // stay clear of the edges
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
  const int pad = 2;
  if (penX_ + w + pad > width_) {
    penX_ = 0;
    penY_ += rowH_ + pad;
    rowH_ = 0;
  }
  if (penY_ + h > height_) {
    height_ *= 2;
    pixels_.resize(static_cast<size_t>(width_) * height_ * 4, 0);
  }
  for (int y = 0; y < h; ++y)
    std::copy_n(rgba.data() + static_cast<size_t>(y) * w * 4, static_cast<size_t>(w) * 4,
                pixels_.data() + (static_cast<size_t>(penY_ + y) * width_ + penX_) * 4);
  SpriteInfo info;
  info.x = static_cast<float>(penX_);
  info.y = static_cast<float>(penY_);
  info.w = static_cast<float>(w);
  info.h = static_cast<float>(h);
  info.border = border;
  info.aspect = static_cast<float>(w) / static_cast<float>(h);
  sprites_[name] = info;
  penX_ += w + pad;
  rowH_ = std::max(rowH_, h);
}

bool SpriteAtlas::Has(std::string_view exactName) const { return sprites_.find(exactName) != sprites_.end(); }

std::string_view SpriteAtlas::Resolve(std::string_view name) const {
  if (name.empty()) return "White";
  if (auto it = sprites_.find(name); it != sprites_.end()) return it->first;
  if (const Alias* a = FindAlias(name)) return a->sprite;
  // Each achievement names its own medal; the view draws its emblem.
  if (name.size() > kMedalPrefix.size() && name.substr(0, kMedalPrefix.size()) == kMedalPrefix) return "Medal";
  return "Missing";
}

bool SpriteAtlas::Known(std::string_view name) const { return Resolve(name) != "Missing"; }

const SpriteInfo& SpriteAtlas::Find(std::string_view name) const {
  auto it = sprites_.find(Resolve(name));
  return it != sprites_.end() ? it->second : white_;
}

std::vector<std::string> SpriteAtlas::Names() const {
  std::vector<std::string> out;
  for (auto& [n, s] : sprites_) out.push_back(n);
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace app
