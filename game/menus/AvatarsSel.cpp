/*
 * Keeps the player's avatar and name in the saved preferences and shows them on the profile area.
 * LoadStats is the common refresh: it runs at the start and after each saved name, and passes the
 * stored avatar through SelectAvatar, which checks it before the picture is chosen. The static
 * fields hold the current choice for other screens, and AvatarLoader reads the same saved index.
 */
#include "menus/AvatarsSel.h"

#include "core/SceneObject.h"
#include "log/Log.h"
#include "prefs/Prefs.h"
#include "ui/Image.h"
#include "ui/InputField.h"
#include "ui/OneLineText.h"
#include "ui/Text.h"

namespace game {

namespace {

// The picture of an avatar index; a stored index past the pictures (content
// changed since) shows the first one.
const std::string* Picture(const std::vector<std::string>& avatars, int id) {
  // Null means there is no picture at all, and callers then leave their image as it is.
  if (avatars.empty()) return nullptr;
  if (id < 0 || id >= static_cast<int>(avatars.size())) return &avatars.front();
  return &avatars[static_cast<size_t>(id)];
}

constexpr const char* kGuest = "Guest";

}  // namespace

int AvatarsSel::selectedAvatar = 0;
std::string AvatarsSel::playerName;

void AvatarsSel::OnCreate() {
  RegisterOperation("SaveName", [this] { SaveName(); });
  RegisterOperation("ChangeName", [this] { ChangeName(); });
}

void AvatarsSel::OnBegin() {
  LoadStats();
  // A missing key reads as 0, so the box opens once. The mark is flushed first, so closing the box
  // without a name does not bring it back next run.
  if (rt::Prefs::GetInt("firstTime", 0) <= 0) {
    rt::Prefs::SetInt("firstTime", 2);
    rt::Prefs::Flush();
    if (ChangenameBox) ChangenameBox->SetActive(true);
  }
}

// A name from a damaged or hand-edited profile is shown as a typed one would be.
std::string StoredName() { return rt::OneLineText(rt::Prefs::GetString("PlayerName", ""), AvatarsSel::kNameLimit); }

std::string AvatarsSel::ShownName() {
  std::string name = StoredName();
  return name.empty() ? std::string(kGuest) : name;
}

void AvatarsSel::LoadStats() {
  // This must come first, because the picture below uses the checked selectedAvatar. It also
  // writes the index back, which replaces a bad stored one.
  SelectAvatar(rt::Prefs::GetInt("SelectedAvatar", 0));
  if (const std::string* pic = Picture(Avatars, selectedAvatar); pic && profileImage1) profileImage1->sprite = *pic;
  playerName = StoredName();
  if (nameText1) nameText1->text = playerName;
}

void AvatarsSel::SelectAvatar(int id) {
  // With four avatars, 4 and -1 both become 0. With an empty list there is no upper limit to
  // check, so an id of 0 or more is kept.
  if (id < 0 || (!Avatars.empty() && id >= static_cast<int>(Avatars.size()))) {
    rt::Log::Warn("avatar " + std::to_string(id) + " does not exist; the first one is shown");
    id = 0;
  }
  selectedAvatar = id;
  for (auto& border : avatarBorders)
    if (border) border->sprite = UnSelectedBorderSprite;
  // The frames are a separate list that may be shorter than the avatars, so it has its own bounds
  // check.
  if (id < static_cast<int>(avatarBorders.size()) && avatarBorders[static_cast<size_t>(id)])
    avatarBorders[static_cast<size_t>(id)]->sprite = SelectedBorderSprite;
  rt::Prefs::SetInt("SelectedAvatar", id);
  rt::Prefs::Flush();
}

void AvatarsSel::SaveName() {
  if (!NameInput) return;
  if (NameInput->text().empty()) NameInput->SetText(kGuest);
  rt::Prefs::SetString("PlayerName", rt::OneLineText(NameInput->text(), kNameLimit));
  rt::Prefs::Flush();
  // Reading back what was stored makes the label show the trimmed name, not the raw typing.
  LoadStats();
}

void AvatarsSel::ChangeName() {
  if (NameInput) NameInput->SetText(playerName);
  if (ChangenameBox) ChangenameBox->SetActive(true);
}

void AvatarsSel::Describe(rt::Json& out) const {
  out["selectedAvatar"] = selectedAvatar;
  out["playerName"] = playerName;
  out["boxShown"] = ChangenameBox && ChangenameBox->activeSelf();
}

void AvatarLoader::OnEnable() {
  // The saved choice: a level started straight from the command line has not
  // run the menu's selection this time.
  const int id = rt::Prefs::GetInt("SelectedAvatar", AvatarsSel::selectedAvatar);
  // The index is checked against this screen's own list, and a bad one shows its first picture
  // without changing the saved value.
  if (const std::string* pic = Picture(Avatars, id); pic && ProfileImage) ProfileImage->sprite = *pic;
}

void AvatarLoader::Describe(rt::Json& out) const {
  out["shown"] = ProfileImage ? ProfileImage->sprite : std::string();
}

}  // namespace game
