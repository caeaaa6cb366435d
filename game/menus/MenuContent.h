#pragma once
// The main menu's settings (content/menu.json): the three store links, how
// many career levels the level pages show and how many to a page, the avatar
// pictures and every text of the menu's screens.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace rt {
class ContentReader;
}

namespace game {

struct MenuContent {
  static constexpr const char* kContentFile = "menu.json";

  std::string RateUsUrl;        // this game's store page
  std::string MoreGamesUrl;     // the maker's store page
  std::string PromotedGameUrl;  // the maker's promoted game
  int LevelCount = 20;
  int LevelsPerPage = 6;
  std::vector<std::string> Avatars;
  std::map<std::string, std::string, std::less<>> Texts;

  // The text under key; the key itself when the content has none (so a
  // missing text shows up on screen instead of a blank).
  std::string Text(std::string_view key) const;
  int PageCount() const { return LevelsPerPage > 0 ? (LevelCount + LevelsPerPage - 1) / LevelsPerPage : 0; }

  // Throws rt::ContentError naming the file and field.
  static MenuContent Parse(const rt::ContentReader& r);
  // Parsed once per content root; bad content is logged and the defaults are used.
  static const MenuContent& Get();
};

}  // namespace game
