// The main menu's boxes over the panels: the locked-level notice, the
// not-enough-coins box, the settings with the volumes, the profile with its
// avatar and name, and the loading overlay.
#include <string>

#include "content/Content.h"
#include "core/SceneObject.h"
#include "log/Log.h"
#include "menus/AvatarsSel.h"
#include "menus/MainMenu.h"
#include "menus/MainMenuBuilder.h"
#include "menus/MenuContent.h"
#include "menus/MenuWidgets.h"
#include "menus/PlayerStatsDisplay.h"
#include "menus/SoundContent.h"
#include "menus/SoundSettings.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/InputField.h"
#include "ui/Slider.h"
#include "ui/Widgets.h"

namespace game {

namespace {

namespace ui = rt::ui;
using menu::Caption;
using menu::Icon;

constexpr rt::Vec2 kC = ui::Anchor::Center;
constexpr const char* kSelectedBorder = "Ring";
constexpr const char* kUnselectedBorder = "Circle";
constexpr int kNameLimit = AvatarsSel::kNameLimit;

// A button that hides the box it sits in.
void CloseButton(const char* name, rt::SceneObject* card, rt::SceneObject* box, rt::Vec2 pos, const std::string& label) {
  // The handler holds a Ref and tests it on each press, so a press after the box is gone has no
  // effect.
  rt::Ref<rt::SceneObject> b = box;
  menu::Button(name, card, kC, pos, {300, 100}, "ButtonWide", label, [b] {
    if (b) b->SetActive(false);
  });
}

// Returns the root of the box rather than its card, so whoever toggles it shows or hides the whole
// notice. Child names are built from the given name, for example isLockedIcon and isLockedText,
// which keeps them distinct between notices.
rt::SceneObject* Notice(const char* name, rt::SceneObject* canvas, const char* closeName, const std::string& text,
                        const MenuContent& c) {
  menu::Modal box = menu::MakeModal(name, canvas, {960, 420}, "");
  Icon(std::string(name) + "Icon", box.card, kC, {0, 120}, {110, 110}, "Lock");
  Caption(std::string(name) + "Text", box.card, kC, {0, -10}, {860, 120}, text, 38);
  CloseButton(closeName, box.card, box.root, {0, -140}, c.Text("Close"));
  return box.root;
}

// The volume panel's defaults come with the sound list.
void SliderDefaults(SoundSettings& s) {
  // The three volumes are copied after the whole file has been read and parsed, so a failure never
  // leaves a mix of old and new values. It is logged, and the component keeps the values it was
  // created with.
  try {
    const SoundContent sc = ParseSounds(rt::Content::Read(kSoundsFile));
    s.musicSliderValue = sc.musicDb;
    s.SFXSliderValue = sc.sfxDb;
    s.MasterSliderValue = sc.masterDb;
  } catch (const std::exception& e) {
    rt::Log::Error(e.what());
  }
}

void BuildSettings(MenuUi& u, const MenuContent& c) {
  menu::Modal box = menu::MakeModal("SettingsPanel", u.canvas, {1000, 620}, c.Text("SettingsTitle"));
  rt::SceneObject* sound = ui::MakeWidget("SoundSettings", box.card, kC, {0, 0}, {900, 330});
  auto* settings = sound->AddComponent<SoundSettings>();
  SliderDefaults(*settings);
  // Makes one row, with the label on the left and the slider on the same height, and returns the
  // slider to be stored in the component. The rows are 100 units apart, at y 110, 10 and -90.
  auto slider = [&](const char* name, const std::string& label, float y) {
    Caption(std::string(name) + "Label", sound, kC, {-330, y}, {220, 60}, label, 36, menu::kCream,
            rt::TextAlignment::MiddleLeft);
    return ui::MakeSlider(name, sound, kC, {120, y}, {560, 50}, -40, 0, 0);
  };
  settings->MusicSlider = slider("MusicSlider", c.Text("Music"), 110);
  settings->SFXSlider = slider("SFXSlider", c.Text("Effects"), 10);
  settings->MasterSlider = slider("MasterSlider", c.Text("Master"), -90);
  rt::Ref<SoundSettings> ref = settings;
  // The listeners are added once the sliders are stored in the component. Each change goes
  // straight to the matching setter, so the volume is adjusted while the player drags.
  settings->MusicSlider->onValueChanged.AddListener([ref](float v) { if (ref) ref->SetMusicVol(v); });
  settings->SFXSlider->onValueChanged.AddListener([ref](float v) { if (ref) ref->SetSFXVol(v); });
  settings->MasterSlider->onValueChanged.AddListener([ref](float v) { if (ref) ref->SetMasterVol(v); });
  rt::Ref<rt::SceneObject> b = box.root;
  // CloseButton is not used here because closing must also call UpdateValues, which runs before
  // the box is hidden.
  menu::Button("CloseSettings", box.card, kC, {0, -220}, {300, 100}, "ButtonWide", c.Text("Close"), [ref, b] {
    if (ref) ref->UpdateValues();
    if (b) b->SetActive(false);
  });
  rt::Ref<rt::SceneObject> shown = box.root;
  // The button belongs to the main panel and disappears with it, while the settings box hangs on
  // the canvas and so does not depend on that panel being shown.
  menu::Button("SettingsButton", u.mainPanel, kC, {420, -440}, {240, 100}, "ButtonWide", c.Text("Settings"), [shown] {
    if (shown) shown->SetActive(true);
  }, 34);
}

}  // namespace

void BuildMenuNotices(MenuUi& u, const MenuContent& c) {
  // MainMenu::Select shows this box when a level is beyond levelReached. The menu and the canvas
  // must already be set in the MenuUi by BuildMenuPanels.
  u.menu->isLocked = Notice("isLocked", u.canvas, "CloseLockedNotice", c.Text("LockedNotice"), c);
  BuildSettings(u, c);
}

// Builds the small profile area and the box that edits it, both served by one AvatarsSel
// component. The component lives on the area, not in the box, so hiding the box leaves it in
// place.
void BuildProfileArea(MenuUi& u, const MenuContent& c) {
  // The profile on the main menu: picture, name and the pencil to change them.
  rt::SceneObject* area = ui::MakeWidget("ProfileArea", u.mainPanel, ui::Anchor::TopLeft, {40, -150}, {440, 130});
  area->AddComponent<rt::Image>()->sprite = "PanelDark";
  area->GetComponent<rt::Image>()->color = menu::kCard;
  auto* sel = area->AddComponent<AvatarsSel>();
  sel->Avatars = c.Avatars;
  sel->SelectedBorderSprite = kSelectedBorder;
  sel->UnSelectedBorderSprite = kUnselectedBorder;
  // An empty avatar list gives an empty sprite name here, since reading element 0 would be out of
  // range. The loop further down then makes no picture buttons.
  sel->profileImage1 = Icon("profileImage1", area, kC, {-150, 0}, {110, 110}, c.Avatars.empty() ? "" : c.Avatars[0]);
  sel->nameText1 = Caption("nameText1", area, kC, {0, 0}, {170, 60}, "", 34, menu::kCream, rt::TextAlignment::MiddleLeft);
  rt::Ref<AvatarsSel> ref = sel;
  menu::Button("ChangeName", area, kC, {150, 0}, {120, 64}, "ButtonWide", c.Text("Edit"), [ref] {
    if (ref) ref->ChangeName();
  }, 28);

  // The box: the pictures to choose from, the name and the save button.
  menu::Modal box = menu::MakeModal("ChangenameBox", u.canvas, {1200, 680}, c.Text("ProfileTitle"));  // under a top banner
  sel->ChangenameBox = box.root;
  const int count = static_cast<int>(c.Avatars.size());
  const float step = 125;
  for (int i = 0; i < count; ++i) {
    // Centres the row whatever the count: five avatars sit at x -250, -125, 0, 125 and 250. A step
    // of 125 with buttons 110 wide leaves gaps of 15, so a wider button needs a wider step.
    const rt::Vec2 pos{(static_cast<float>(i) - (count - 1) / 2.0f) * step, 125};
    rt::Button* b = menu::Button("SelectAvatar" + std::to_string(i), box.card, kC, pos, {110, 110}, kUnselectedBorder,
                                 "", [ref, i] {
                                   if (ref) ref->SelectAvatar(i);
                                 });
    // The picture is 90 wide inside a button of 110, so 10 units of the border sprite stay visible
    // on each side.
    Icon("Avatar" + std::to_string(i), &b->gameObject(), kC, {}, {90, 90}, c.Avatars[static_cast<size_t>(i)]);
    // Borders are added in the same order as c.Avatars, so index i means the same picture in the
    // border list, in the avatar list and in SelectAvatar.
    sel->avatarBorders.push_back(b->gameObject().GetComponent<rt::Image>());
  }
  Caption("NamePrompt", box.card, kC, {0, 5}, {900, 60}, c.Text("NamePrompt"), 38);
  rt::InputField* input = ui::MakeInputField("NameInput", box.card, kC, {0, -95}, {700, 90}, kNameLimit);
  input->placeholder = c.Text("NamePlaceholder");
  sel->NameInput = input;
  rt::Ref<rt::SceneObject> shown = box.root;
  // The name is saved before the box is hidden, and the box closes whatever SaveName does with the
  // text.
  menu::Button("SaveName", box.card, kC, {0, -250}, {360, 110}, "ButtonWide", c.Text("Save"), [ref, shown] {
    if (ref) ref->SaveName();
    if (shown) shown->SetActive(false);
  }, 44);
}

void BuildLoadingScreen(MenuUi& u, const MenuContent& c) {
  // Order 100 against the 0 of the MainMenuUI canvas puts the overlay above the menu's panels and
  // boxes.
  rt::SceneObject* canvas = ui::MakeScreenCanvas("LoadingUI", 100);
  rt::SceneObject* loading = ui::MakePanel("LoadingScreen", canvas);
  ui::Rt(loading)->fullScreen = true;
  auto* bg = loading->AddComponent<rt::Image>();
  bg->sprite = "MenuBackground";
  bg->color = {0.55f, 0.45f, 0.32f, 1};
  Caption("LoadingTitle", loading, kC, {0, 120}, {1200, 140}, c.Text("Title"), 120, menu::kGold)->bold = true;
  Caption("LoadingText", loading, kC, {0, 10}, {1000, 70}, c.Text("Loading"), 44);
  ui::MakeImage("LoadingBarBackground", loading, kC, {0, -90}, {1000, 44}, "BarBackground")->raycastTarget = false;
  // The fill is 8 units smaller than its background both ways, 992 by 36 in 1000 by 44, which
  // leaves an even rim of 4.
  rt::Image* bar = ui::MakeFillImage("LoadingBarFillingImage", loading, kC, {0, -90}, {992, 36}, "BarFill",
                                     rt::Image::FillMethod::Horizontal, {0.95f, 0.75f, 0.15f, 1});
  // Bar and text both start at zero, so nothing stale shows before the first progress update. The
  // bar moves during a career load; FreeLoad does not pass it on, so there it stays empty.
  bar->fillAmount = 0;
  u.menu->LoadingBarFillingImage = bar;
  u.menu->LoadingScreenPercentText = Caption("LoadingScreenPercentText", loading, kC, {0, -160}, {300, 60}, "0%", 40);
  loading->SetActive(false);
  // MainMenu's load coroutines switch this object on, and nothing in the menu switches it off
  // again.
  u.menu->LoadingScreen = loading;
}

}  // namespace game
