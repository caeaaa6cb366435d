#pragma once
// The player's avatar picture and name on the menu's profile area. The first
// run opens the name box by itself; an empty name is saved as "Guest".
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Object.h"

namespace rt {
class Image;
class InputField;
class SceneObject;
class Text;
}  // namespace rt

namespace game {

class AvatarsSel : public rt::Behaviour {
 public:
  rt::Ref<rt::SceneObject> ChangenameBox;
  std::vector<std::string> Avatars;  // sprites; the index is the avatar's identity
  std::string SelectedBorderSprite, UnSelectedBorderSprite;
  std::vector<rt::Ref<rt::Image>> avatarBorders;  // one frame per avatar
  static int selectedAvatar;
  rt::Ref<rt::InputField> NameInput;
  static std::string playerName;
  // Names are at most this many characters, valid UTF-8, no control characters.
  static constexpr int kNameLimit = 16;
  rt::Ref<rt::Image> profileImage1;
  rt::Ref<rt::Text> nameText1;

  // The saved name, or "Guest" (what saving an empty name stores) when none
  // has been saved yet.
  static std::string ShownName();

  void LoadStats();
  void SelectAvatar(int id);
  void SaveName();
  void ChangeName();

  void OnCreate() override;
  void OnBegin() override;
  void Describe(rt::Json& out) const override;
};

// Shows the saved avatar on another screen, each time that screen is shown.
class AvatarLoader : public rt::Behaviour {
 public:
  std::vector<std::string> Avatars;
  rt::Ref<rt::Image> ProfileImage;

  void OnEnable() override;
  void Describe(rt::Json& out) const override;
};

}  // namespace game
