#include "ui/SpriteAtlas.h"

#include <algorithm>
#include <cctype>

#include "ui/Raster.h"
#include "ui/SpritePainters.h"

namespace app {

namespace {

// Words in sprite names and the sprite they mean, most specific first.
struct Keyword {
  const char* word;
  const char* sprite;
};
// Sprite names the game's screens use, drawn by the sprite they stand for.
constexpr Keyword kAliases[] = {
    {"ClawIcon", "Claw"}, {"FireIcon", "Fire"}, {"JumpIcon", "Jump"}, {"HuntIcon", "Hunt"},
    {"WingsIcon", "Fly"}, {"EatIcon", "Eat"}, {"DrinkIcon", "Drink"}, {"SwitchIcon", "Paw"},
    {"PauseIcon", "Pause"}, {"TaskIcon", "Scroll"}, {"CheckMark", "Check"}, {"FlyUpIcon", "Arrow"},
    {"FlyDownIcon", "Arrow"}, {"TimerBackground", "PanelDark"}, {"TaskScroll", "Parchment"},
    {"StoryScroll", "Parchment"}, {"BarBackground", "BarFrame"}, {"BarFill", "Bar"}, {"ProgressFill", "Bar"},
    {"ButtonWide", "Button"}, {"ButtonBg", "RoundPlate"}, {"CurrencyBox", "PanelDark"}, {"MiniMapFrame", "MinimapFrame"},
    {"PanelBackground", "White"}, {"RowPanel", "PanelDark"}, {"NewsPanel", "Panel"},
    {"SliderBackground", "BarFrame"}, {"SliderFill", "Bar"}, {"SliderHandle", "JoystickHandle"},
    {"JoystickBackground", "JoystickBase"}, {"InputBackground", "PanelDark"}, {"MenuBackground", "Scenery"},
    {"SplashBackground", "Scenery"}, {"LoadingBarBackground", "BarFrame"}, {"LoadingBarFillingImage", "Bar"},
    {"CoinIcon", "Coin"}, {"GemIcon", "Gem"}, {"XpBar", "Bar"}, {"XpBarBack", "BarFrame"}, {"XpBadge", "Xp"},
    {"CardSprite", "Card"}, {"CardFrame", "Card"}, {"AchievementsIcon", "Trophy"}, {"DailyTasksIcon", "Scroll"},
    {"CommonChest", "Chest"}, {"RareChest", "Chest"}, {"EpicChest", "Chest"}, {"DailyChest", "Chest"},
    {"RandomChest", "Chest"}, {"LevelUpChest", "Chest"}, {"ItemIcon", "Star"}, {"MapIcon", "Circle"},
    {"MarkButton", "Marker"}, {"ScreenBg", "Scenery"}, {"RewardBox", "PanelDark"}, {"TabSelected", "Button"},
    {"TabUnselected", "PanelDark"}, {"TimerBack", "PanelDark"},
};

constexpr Keyword kKeywords[] = {
    {"barframe", "BarFrame"}, {"barback", "BarFrame"}, {"bar", "Bar"}, {"fill", "Bar"}, {"slider", "Bar"},
    {"joystickhandle", "JoystickHandle"}, {"knob", "JoystickHandle"}, {"handle", "JoystickHandle"},
    {"joystick", "JoystickBase"}, {"joy", "JoystickBase"},
    {"minimap", "MinimapFrame"}, {"vignette", "Vignette"}, {"blur", "Vignette"},
    {"fade", "White"}, {"overlay", "White"}, {"blocker", "White"}, {"solid", "White"}, {"white", "White"},
    {"black", "White"}, {"pixel", "White"},
    {"coin", "Coin"}, {"gold", "Coin"}, {"gem", "Gem"}, {"diamond", "Gem"}, {"xp", "Xp"}, {"exp", "Xp"},
    {"starempty", "StarEmpty"}, {"staroff", "StarEmpty"}, {"star", "Star"}, {"lock", "Lock"},
    {"heart", "Heart"}, {"health", "Heart"}, {"stamina", "Bolt"}, {"bolt", "Bolt"}, {"energy", "Bolt"},
    {"claw", "Claw"}, {"attack", "Claw"}, {"fire", "Fire"}, {"flame", "Fire"}, {"jump", "Jump"},
    {"fly", "Fly"}, {"wing", "Fly"}, {"hunt", "Hunt"}, {"mark", "Marker"}, {"target", "Marker"},
    {"eat", "Eat"}, {"food", "Eat"}, {"meat", "Eat"}, {"drink", "Drink"}, {"water", "Drink"},
    {"pause", "Pause"}, {"resume", "Play"}, {"play", "Play"}, {"home", "Home"}, {"restart", "Restart"},
    {"retry", "Restart"}, {"replay", "Restart"}, {"next", "Next"}, {"skip", "Next"}, {"close", "Close"},
    {"cancel", "Close"}, {"check", "Check"}, {"tick", "Check"}, {"setting", "Settings"}, {"gear", "Settings"},
    {"option", "Settings"}, {"video", "Video"}, {"chest", "Chest"}, {"trophy", "Trophy"},
    {"achiev", "Trophy"}, {"scroll", "Scroll"}, {"task", "Scroll"}, {"objective", "Scroll"},
    {"shop", "Cart"}, {"cart", "Cart"}, {"store", "Cart"}, {"paw", "Paw"}, {"avatar", "Avatar0"},
    {"lionface", "LionFace"}, {"card", "Card"}, {"lion", "LionFace"}, {"flag", "Flag"},
    {"destination", "Flag"}, {"arrow", "Arrow"}, {"player", "Arrow"}, {"shield", "Shield"},
    {"defen", "Shield"}, {"speed", "SpeedStat"}, {"power", "AttackStat"}, {"sword", "AttackStat"},
    {"dot", "Circle"}, {"circle", "Circle"}, {"round", "RoundButton"}, {"ring", "Ring"},
    {"dark", "PanelDark"},
    {"button", "Button"}, {"btn", "Button"}, {"panel", "Panel"}, {"frame", "Panel"}, {"background", "Panel"},
    {"bg", "Panel"}, {"popup", "Panel"}, {"window", "Panel"},
};

std::string Lower(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s)
    if (c != '_' && c != '-' && c != ' ') out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return out;
}

}  // namespace

void SpriteAtlas::Build() {
  pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
  sprites_.clear();
  resolved_.clear();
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

bool SpriteAtlas::Has(std::string_view exactName) const { return sprites_.count(std::string(exactName)) > 0; }

std::string SpriteAtlas::Resolve(std::string_view name) const {
  if (name.empty()) return "White";
  std::string key(name);
  if (sprites_.count(key)) return key;
  auto cached = resolved_.find(key);
  if (cached != resolved_.end()) return cached->second;
  for (const Keyword& k : kAliases)
    if (name == k.word) {
      resolved_.emplace(key, k.sprite);
      return k.sprite;
    }
  std::string lower = Lower(name);
  std::string result = "Panel";
  if (lower.rfind("ach", 0) == 0 && name.size() > 4 && name[3] == '_') {
    result = "Medal";
  } else if (lower.rfind("avatar", 0) == 0 || lower.find("avatar") != std::string::npos) {
    int digit = -1;
    for (char c : lower)
      if (std::isdigit(static_cast<unsigned char>(c))) digit = (digit < 0 ? 0 : digit * 10) + (c - '0');
    result = "Avatar" + std::to_string(digit < 0 ? 0 : digit % 8);
  } else {
    for (const Keyword& k : kKeywords)
      if (lower.find(k.word) != std::string::npos) {
        result = k.sprite;
        break;
      }
  }
  resolved_.emplace(key, result);
  return result;
}

bool SpriteAtlas::IsFallback(std::string_view name) const {
  if (name.empty() || sprites_.count(std::string(name))) return false;
  for (const Keyword& k : kAliases)
    if (name == k.word) return false;
  std::string lower = Lower(name);
  for (const Keyword& k : kKeywords)
    if (lower.find(k.word) != std::string::npos) return false;
  return lower.find("avatar") == std::string::npos;
}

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
