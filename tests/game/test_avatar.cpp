// The avatar and the player's name: the first-run prompt, saving a name (an
// empty one is "Guest"), choosing a picture, and what the next run finds.
#include "MenuFixture.h"
#include "menus/AvatarsSel.h"
#include "prefs/PrefStore.h"
#include "runtime/LeafTempDir.h"
#include "ui/InputField.h"
#include "ui/Widgets.h"

namespace {

using game::AvatarsSel;

// Each test starts as a first run. The picture and name live in static members, which outlast a
// test, so they are cleared by hand beside the stored mark.
class AvatarTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    rt::Prefs::DeleteKey("firstTime");  // a first run
    AvatarsSel::selectedAvatar = 0;
    AvatarsSel::playerName.clear();
  }
  // The menu again on the same profile, as the next run of the game.
  void NextRun() {
    // The reset drops the scene but not the preferences, and that is what lets the reopened menu
    // find the saved name and picture.
    rt::Engine::Reset();
    OpenMenu();
  }
  // The result of Find is used unchecked here and in Sprite, so the menu must be open and the
  // widget must exist under that name.
  static rt::InputField* NameInput() { return Find("NameInput")->GetComponent<rt::InputField>(); }
  static std::string Sprite(const std::string& name) { return Find(name)->GetComponent<rt::Image>()->sprite; }
};

TEST_F(AvatarTest, TheFirstRunAsksForANameOnceAndAnEmptyOneIsGuest) {
  OpenMenu();
  EXPECT_TRUE(Shown("ChangenameBox"));
  // The mark is already 2 while the box is still open. The prompt therefore counts as shown even
  // if the player never presses save.
  EXPECT_EQ(rt::Prefs::GetInt("firstTime", 0), 2);
  ASSERT_TRUE(Press("SaveName"));  // nothing typed
  EXPECT_FALSE(Shown("ChangenameBox"));
  EXPECT_EQ(rt::Prefs::GetString("PlayerName", ""), "Guest");
  EXPECT_EQ(AvatarsSel::playerName, "Guest");
  EXPECT_EQ(TextOf("nameText1"), "Guest");
  NextRun();
  EXPECT_FALSE(Shown("ChangenameBox"));
  EXPECT_EQ(TextOf("nameText1"), "Guest");
}

TEST_F(AvatarTest, ChangingTheNameStartsFromTheSavedOne) {
  // A mark of 2 set before the menu opens makes this a returning player, so the box stays shut
  // until ChangeName is pressed.
  rt::Prefs::SetInt("firstTime", 2);
  rt::Prefs::SetString("PlayerName", "Kira");
  OpenMenu();
  EXPECT_FALSE(Shown("ChangenameBox"));
  EXPECT_EQ(TextOf("nameText1"), "Kira");
  ASSERT_TRUE(Press("ChangeName"));
  EXPECT_TRUE(Shown("ChangenameBox"));
  EXPECT_EQ(NameInput()->text(), "Kira");
  // Typing replaces the whole text: the box held Kira, and what gets saved is Mosi, not both
  // joined.
  ASSERT_TRUE(NameInput()->Type("Mosi"));
  ASSERT_TRUE(Press("SaveName"));
  EXPECT_EQ(rt::Prefs::GetString("PlayerName", ""), "Mosi");
  EXPECT_EQ(TextOf("nameText1"), "Mosi");
  // The box keeps names short.
  ASSERT_TRUE(Press("ChangeName"));
  ASSERT_TRUE(NameInput()->Type("Nakawanda the Unstoppable"));
  ASSERT_TRUE(Press("SaveName"));
  // Sixteen characters are kept and spaces count: 9 for the first word, 5 for the next with the
  // spaces around it, then 2 more.
  EXPECT_EQ(rt::Prefs::GetString("PlayerName", ""), "Nakawanda the Un");
}

TEST_F(AvatarTest, NamesAreValidUtf8OfSixteenCharactersWithoutControls) {
  rt::Prefs::SetInt("firstTime", 2);
  OpenMenu();
  // Only the control byte of an escape sequence goes; the printable rest, such as [31m, stays as
  // text. The name with a NUL is built with an explicit length, since a plain literal would end at
  // that NUL. The suns take three bytes each, so 17 are 51 bytes and the 16 kept are 48: the limit
  // counts characters and never splits one.
  const struct {
    std::string typed, stored;
  } cases[] = {
      {std::string(3000, '\x80'), "Guest"},                         // stray continuation bytes only
      {"Ki\x1b[31mra\x07", "Ki[31mra"},                            // escape and bell dropped
      {std::string("Ki\0ra\nMosi\r\t", 13), "KiraMosi"},          // NUL, newline, CR, tab
      {"\xC3\xA9l\xC3\xA9phant\xC2\x85", "\xC3\xA9l\xC3\xA9phant"},  // C1 control (NEL) dropped
      {"\xC0\xAFx\xED\xA0\x80y\xF4\x90\x80\x80z", "xyz"},       // overlong, surrogate, past U+10FFFF
      {"\xE2\x98\x80\xE2\x98\x80\xE2\x98\x80\xE2\x98\x80\xE2\x98\x80\xE2\x98\x80\xE2\x98\x80"
       "\xE2\x98\x80\xE2\x98\x80\xE2\x98\x80\xE2\x98\x80\xE2\x98\x80\xE2\x98\x80\xE2\x98\x80"
       "\xE2\x98\x80\xE2\x98\x80\xE2\x98\x80",
       "\xE2\x98\x80\xE2\x98\x80\xE2\x98\x80\xE2\x98\x80\xE2\x98\x80\xE2\x98\x80\xE2\x98\x80"
       "\xE2\x98\x80\xE2\x98\x80\xE2\x98\x80\xE2\x98\x80\xE2\x98\x80\xE2\x98\x80\xE2\x98\x80"
       "\xE2\x98\x80\xE2\x98\x80"},  // 17 suns: 16 kept, whole
  };
  // All cases share one open menu, so each name also has to replace the one before it. When
  // cleaning leaves nothing, as with the stray bytes, the name falls back to Guest.
  for (const auto& c : cases) {
    ASSERT_TRUE(Press("ChangeName"));
    ASSERT_TRUE(NameInput()->Type(c.typed));
    ASSERT_TRUE(Press("SaveName"));
    EXPECT_EQ(rt::Prefs::GetString("PlayerName", ""), c.stored);
    EXPECT_EQ(TextOf("nameText1"), c.stored);
  }
  // A profile edited by hand shows the same clean name.
  rt::Prefs::SetString("PlayerName", std::string("Zu\x1b]0;pwned\x07\x80\x80") + std::string(40, 'z'));
  NextRun();
  // Cleaning happens on reading too, and before the cut: with the control and stray bytes gone, 10
  // characters remain, so 6 of the 40 z's fit.
  EXPECT_EQ(TextOf("nameText1"), "Zu]0;pwnedzzzzzz");
  EXPECT_EQ(AvatarsSel::ShownName(), "Zu]0;pwnedzzzzzz");
}

TEST_F(AvatarTest, AChosenPictureIsFramedStoredAndShownOnTheNextRun) {
  rt::Prefs::SetInt("firstTime", 2);
  OpenMenu();
  const std::vector<std::string>& avatars = game::MenuContent::Get().Avatars;
  // The test presses picture 3, so at least four must exist; the assertion stops it before any
  // index goes out of range.
  ASSERT_GE(avatars.size(), 4u);
  ASSERT_TRUE(Press("ChangeName"));
  ASSERT_TRUE(Press("SelectAvatar3"));
  for (size_t i = 0; i < avatars.size(); ++i)
    EXPECT_EQ(Sprite("SelectAvatar" + std::to_string(i)), i == 3 ? "Ring" : "Circle") << i;
  // The choice is stored by the press itself, before SaveName.
  EXPECT_EQ(rt::Prefs::GetInt("SelectedAvatar", 0), 3);
  EXPECT_EQ(AvatarsSel::selectedAvatar, 3);
  ASSERT_TRUE(Press("SaveName"));
  EXPECT_EQ(Sprite("profileImage1"), avatars[3]);

  NextRun();
  EXPECT_EQ(AvatarsSel::selectedAvatar, 3);
  EXPECT_EQ(Sprite("profileImage1"), avatars[3]);
  EXPECT_EQ(Sprite("SelectAvatar3"), "Ring");
}

TEST_F(AvatarTest, AStoredPictureBeyondTheSetShowsTheFirst) {
  rt::Prefs::SetInt("firstTime", 2);
  rt::Prefs::SetInt("SelectedAvatar", 99);
  OpenMenu();
  EXPECT_EQ(AvatarsSel::selectedAvatar, 0);
  // The fallback of -1 tells a stored 0 from a missing key: the bad value was overwritten, not
  // just ignored.
  EXPECT_EQ(rt::Prefs::GetInt("SelectedAvatar", -1), 0);
  EXPECT_EQ(Sprite("profileImage1"), game::MenuContent::Get().Avatars.front());
  EXPECT_TRUE(LoggedContaining(rt::LogKind::Warn, "avatar 99"));
}

TEST_F(AvatarTest, TheNameAndThePromptMarkSurviveOnTheProfileFile) {
  LeafTempDir dir;
  {
    rt::PrefStore store;
    ASSERT_TRUE(store.Open(dir.File("profile.db")));
    rt::Prefs::Use(&store);
    OpenMenu();
    ASSERT_TRUE(NameInput()->Type("Zuri"));
    ASSERT_TRUE(Press("SaveName"));
    // The order matters: the scene goes first, then the preferences let go of the store, and only
    // then does the store end with its block. Otherwise the preferences would keep a pointer to a
    // dead object.
    rt::Engine::Reset();
    rt::Prefs::Use(nullptr);
  }
  rt::PrefStore again;
  ASSERT_TRUE(again.Open(dir.File("profile.db")));
  EXPECT_EQ(again.GetString("PlayerName", ""), "Zuri");
  EXPECT_EQ(again.GetInt("firstTime", 0), 2);
  // No picture was chosen, yet 0 is in the file, since a missing key would read as -1.
  EXPECT_EQ(again.GetInt("SelectedAvatar", -1), 0);
}

TEST_F(AvatarTest, TheLoaderShowsThePictureChosenWhenItFirstRuns) {
  AvatarsSel::selectedAvatar = 2;
  // Allocated by hand so that the scope can be ended in the middle of the test, after the loader's
  // fields are filled and before the first step runs it.
  rt::BuildScope* scope = new rt::BuildScope;
  auto* canvas = rt::ui::MakeCanvas("Canvas");
  auto* loader = canvas->AddComponent<game::AvatarLoader>();
  loader->Avatars = {"Avatar0", "Avatar1", "Avatar2"};
  loader->ProfileImage = rt::ui::MakeImage("ProfileImage", canvas, rt::ui::Anchor::Center, {}, {100, 100}, "");
  delete scope;
  Step(1);
  EXPECT_EQ(Sprite("ProfileImage"), "Avatar2");
  AvatarsSel::selectedAvatar = 1;  // later choices wait for the next screen
  Step(1);
  // The loader reads the choice once, on its first step, so the change from 2 to 1 does not reach
  // a picture already shown.
  EXPECT_EQ(Sprite("ProfileImage"), "Avatar2");
}

}  // namespace
