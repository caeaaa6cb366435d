#pragma once
// The menus' content check (content/menu.json). Called by RegisterGame.
namespace game {

void RegisterMenus();

}  // namespace game
