/*
 * Reads the menu's settings with strict checks and serves them to the screens. Parse tests the
 * fields, links, numbers and texts, and reports a broken rule through the reader with the field's
 * name. Get keeps the parsed result in a cache, so callers share one object, and Text looks
 * captions up in it. kTextKeys lists both the permitted texts and the texts copied, so a new
 * caption has to be added there before the content may carry it.
 */
#include "menus/MenuContent.h"

#include "content/Content.h"
#include "content/ContentReader.h"
#include "device/Device.h"
#include "profile/ContentCache.h"
#include "session/LevelData.h"

namespace game {

namespace {

// Every text the menu's builders ask for.
constexpr std::string_view kTextKeys[] = {
    "Title", "Subtitle", "Play", "RateUs", "MoreGames", "PromotedGame", "PromotedGameTag", "Settings",
    "FreeCoins", "LionScreenTitle", "ModeScreenTitle", "Career", "CareerInfo", "FreeMode", "FreeModeInfo",
    "FreeModeHint", "LevelScreenTitle", "Tutorial", "LockedNotice", "Loading", "Next", "Back", "Select",
    "Selected", "Upgrade", "Unlock", "WatchToUnlock", "ProfileTitle", "Edit", "NamePrompt",
    "NamePlaceholder", "Save", "SettingsTitle", "Music", "Effects", "Master", "Close"};

std::string Link(const rt::ContentReader& r, std::string_view field) {
  std::string url = r.Name(field);
  if (!rt::Device::IsOpenableURL(url)) r.Fail(field, "must be an http:// or https:// address, got \"" + url + "\"");
  return url;
}

}  // namespace

std::string MenuContent::Text(std::string_view key) const {
  // The map's std::less<> lets find compare a string_view directly, without building a string
  // first.
  auto it = Texts.find(key);
  return it != Texts.end() ? it->second : std::string(key);
}

MenuContent MenuContent::Parse(const rt::ContentReader& r) {
  r.OnlyFields({"StoreLinks", "LevelCount", "LevelsPerPage", "Avatars", "Texts"});
  MenuContent m;
  const rt::ContentReader links = r.Child("StoreLinks");
  links.OnlyFields({"RateUs", "MoreGames", "PromotedGame"});
  m.RateUsUrl = Link(links, "RateUs");
  m.MoreGamesUrl = Link(links, "MoreGames");
  m.PromotedGameUrl = Link(links, "PromotedGame");
  // The lower bounds of 1 here and on the next line give PageCount at least one page: 20 levels at
  // 6 to a page make (20 + 5) / 6 = 4.
  m.LevelCount = r.Int("LevelCount", 1, kCareerLevels);
  m.LevelsPerPage = r.Int("LevelsPerPage", 1, 12);
  m.Avatars = r.StringArray("Avatars");
  if (m.Avatars.empty()) r.Fail("Avatars", "needs at least one picture");
  for (size_t i = 0; i < m.Avatars.size(); ++i)
    if (m.Avatars[i].empty()) r.Fail("Avatars[" + std::to_string(i) + "]", "is empty");
  const rt::ContentReader texts = r.Child("Texts");
  // Stray keys are refused by name, so a misspelt text is not silently dropped.
  for (const std::string& key : texts.Keys()) {
    bool known = false;
    for (std::string_view k : kTextKeys) known = known || k == key;
    if (!known) texts.Fail(key, "is no text of the menu");
  }
  for (std::string_view key : kTextKeys) m.Texts.emplace(std::string(key), texts.String(key));
  return m;
}

const MenuContent& MenuContent::Get() {
  return CachedAsset<MenuContent>(kContentFile, &MenuContent::Parse);
}

}  // namespace game
