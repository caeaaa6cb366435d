#pragma once
// Builders of the main menu scene's interface, called in drawing order by the
// scene builder: the panels of the chain (with the lion screen), then the
// modal boxes over them, the profile area and the loading overlay. The
// objects are named after the fields that hold them, or after the operation
// their button is bound to, so scripts press what players press.
namespace rt {
class SceneObject;
}

namespace game {

class MainMenu;
class PlayerStatsDisplay;
struct MenuBackdrop;
struct MenuContent;

struct MenuUi {
  rt::SceneObject* canvas = nullptr;  // "MainMenuUI", holds the MainMenu
  MainMenu* menu = nullptr;
  rt::SceneObject* mainPanel = nullptr;
  PlayerStatsDisplay* lionScreen = nullptr;
};

// The canvas with the MainMenu and its four panels, the main menu panel
// shown and the others hidden.
MenuUi BuildMenuPanels(const MenuContent& content, const MenuBackdrop& backdrop);
// The locked-level notice and the settings box with the volume sliders.
void BuildMenuNotices(MenuUi& ui, const MenuContent& content);
// The profile area on the main menu panel and the name and avatar box.
void BuildProfileArea(MenuUi& ui, const MenuContent& content);
// The loading overlay, on a canvas of its own over everything.
void BuildLoadingScreen(MenuUi& ui, const MenuContent& content);

// The lion screen's widgets on `panel` (the PlayerSelectionPanel).
PlayerStatsDisplay* BuildLionScreen(rt::SceneObject* panel, const MenuContent& content,
                                    const MenuBackdrop& backdrop, MainMenu* menu);

}  // namespace game
