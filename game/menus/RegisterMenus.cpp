/*
 * Registers a check that parses the menu's content for its errors and discards the result.
 */
#include "menus/RegisterMenus.h"

#include "content/Content.h"
#include "content/ContentReader.h"
#include "menus/MenuContent.h"

namespace game {

void RegisterMenus() {
  rt::Content::RegisterValidator(MenuContent::kContentFile, [](rt::ContentReader& r) { MenuContent::Parse(r); });
}

}  // namespace game
