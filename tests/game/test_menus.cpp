// The splash, scene loading, the audio manager and the volume settings.
#include "SessionFixture.h"
#include "audio/AudioMixer.h"
#include "menus/AudioManager.h"
#include "menus/SceneLoadManager.h"
#include "menus/SoundSettings.h"
#include "ui/Image.h"
#include "ui/Slider.h"
#include "ui/Text.h"
#include "ui/Widgets.h"
#include "audio/AudioSource.h"
#include "anim/Animator.h"
#include "wildlife/DynamicEnvManager.h"
#include "wildlife/RabbitController.h"
#include "wildlife/Velto_ObjectPooler.h"

namespace {

using game::AudioManager;
using game::SceneLoadManager;

// The rows fit progress divided by 0.9 and capped at 1: 0.3 gives 0.3333 and "33%", 0.45 gives
// half, and 0.9 already counts as full, so 0.9 and 1 show the same.
TEST(LoadProgress, TheBarAndPercentReachFullWhenTheSceneIsReady) {
  rt::Engine::Reset();
  // This test uses no session fixture, so it resets the shared engine itself, here and after the
  // last check, to leave no objects behind for the next test.
  rt::BuildScope* scope = new rt::BuildScope;
  auto* o = rt::SceneObject::Create("Bar");
  auto* bar = o->AddComponent<rt::Image>();
  auto* text = o->AddComponent<rt::Text>();
  // The scope is ended by hand rather than by a block, so that bar and text stay declared for the
  // checks below.
  delete scope;
  const struct {
    float progress;
    float fill;
    const char* text;
  } cases[] = {{0, 0, "0%"}, {0.3f, 0.3333f, "33%"}, {0.45f, 0.5f, "50%"}, {0.9f, 1, "100%"}, {1, 1, "100%"}};
  for (const auto& c : cases) {
    game::ShowLoadProgress(c.progress, bar, text);
    EXPECT_NEAR(bar->fillAmount, c.fill, 1e-3f) << c.progress;
    EXPECT_EQ(text->text, c.text) << c.progress;
  }
  game::ShowLoadProgress(0.45f, nullptr, text);  // the free-mode load has no bar
  EXPECT_EQ(text->text, "50%");
  rt::Engine::Reset();
}

// The wait is bracketed from both sides: at 0.95 s no load may be pending and the bar is still
// empty, and scene 1 must be active before 1.2 s on the fixture's clock.
TEST_F(SessionTest, TheSplashWaitsASecondThenLoadsTheMenu) {
  RegisterScenes();
  rt::Engine::Get().scenes().LoadImmediate(0);
  auto* bar = rt::FindByName("LoadingBarFillingImage")->GetComponent<rt::Image>();
  Seconds(0.95f);
  EXPECT_FALSE(rt::Engine::Get().scenes().pending());
  EXPECT_FLOAT_EQ(bar->fillAmount, 0);
  ASSERT_TRUE(RunUntil([] { return rt::Engine::Get().scenes().activeIndex() == 1; }, 1));
  EXPECT_LT(Now(), 1.2f);
}

TEST_F(SessionTest, TheFirstSceneLoadManagerSurvivesAndKeepsItsScene) {
  RegisterScenes();
  rt::Engine::Get().scenes().LoadImmediate(1);
  Frames(2);
  SceneLoadManager* first = SceneLoadManager::Instance;
  ASSERT_TRUE(first);
  first->LoadSecne(1);  // the menu again: it brings a second manager
  // The load must finish first, and two more frames then give the second manager time to start and
  // remove itself. Counting earlier could still find both.
  ASSERT_TRUE(RunUntil([] { return !rt::Engine::Get().scenes().pending(); }, 1));
  Frames(2);
  std::vector<SceneLoadManager*> all;
  rt::FindObjectsOfType(all, true);
  EXPECT_EQ(all.size(), 1u);
  EXPECT_EQ(SceneLoadManager::Instance, first);
  EXPECT_EQ(first->getSceneNum(), 1);
  // The number is read straight after the call with no frame in between, so it has to be set by
  // the request itself and not by the arrival of the scene.
  first->LoadSecne(2);
  EXPECT_EQ(first->getSceneNum(), 2);
}

// Adds a manager with two sounds to the session fixture. Their order matters: the index becomes
// part of the source's object name, as in Sound_0_ButtonClick, and the tests reach the click
// through sounds[0]. The source member starts empty, so a frame has to run before a test uses it.
class AudioTest : public SessionTest {
 protected:
  AudioManager* Manager(const std::string& name = "AudioManager") {
    rt::BuildScope scope;
    auto* am = rt::SceneObject::Create(name)->AddComponent<AudioManager>();
    am->sounds.push_back({"ButtonClick", "ButtonClick", rt::MixerGroup::SFX, 0.8f, 1.2f, false, {}});
    am->sounds.push_back({"GamePlay", "GamePlay", rt::MixerGroup::Music, 0.5f, 1, true, {}});
    return am;
  }
};

TEST_F(AudioTest, EachSoundGetsANamedSourceAndRestartsRatherThanOverlapping) {
  AudioManager* am = Manager();
  Frames(1);
  ASSERT_TRUE(rt::FindByName("Sound_0_ButtonClick"));
  ASSERT_TRUE(rt::FindByName("Sound_1_GamePlay"));
  auto* src = am->sounds[0].source.get();
  am->PlaySound("ButtonClick");
  am->PlaySound("ButtonClick");
  EXPECT_FLOAT_EQ(src->volume, 0.8f);
  EXPECT_FLOAT_EQ(src->pitch, 1.2f);
  // Two plays of the same name must leave one playing entry. With the two log lines counted below,
  // this shows that the second call was carried out and restarted the source instead of being
  // ignored.
  const auto playing = rt::Audio::Null()->Playing();
  EXPECT_EQ(std::count(playing.begin(), playing.end(), "ButtonClick"), 1);
  // An unknown name must pass without harm in both calls; the click's play count still has to be 2
  // afterwards.
  am->PlaySound("NoSuchSound");
  am->StopSound("NoSuchSound");
  EXPECT_EQ(Count(rt::LogKind::Sound, "play ButtonClick"), 2);
}

TEST_F(AudioTest, ALaterManagerRemovesItselfSoSoundsNeverDouble) {
  AudioManager* first = Manager();
  // The first manager needs its frame before the second is built, since the one that starts first
  // is the one that stays.
  Frames(1);
  Manager("AudioManager2");
  Frames(2);
  EXPECT_EQ(AudioManager::instance, first);
  EXPECT_FALSE(rt::FindByName("AudioManager2"));
  // The free function goes through the surviving manager. If both were still listening, the log
  // would hold two plays.
  game::PlaySound("GamePlay");
  EXPECT_EQ(Count(rt::LogKind::Sound, "play GamePlay"), 1);
}

TEST_F(AudioTest, TheVolumePanelShowsSavedLevelsAndSavesWhatTheSlidersSet) {
  // Only the effects level is saved, and before the panel starts, so one run covers both cases:
  // effects take the stored -12, while music has no key and falls back to the panel's
  // musicSliderValue of -6.
  rt::Prefs::SetFloat("SFXValue", -12);
  rt::BuildScope* scope = new rt::BuildScope;
  auto* panel = rt::ui::MakeCanvas("SettingsPanel");
  auto* s = panel->AddComponent<game::SoundSettings>();
  s->musicSliderValue = -6;
  s->MusicSlider = rt::ui::MakeSlider("MusicSlider", panel, rt::ui::Anchor::Center, {}, {300, 40}, -40, 0, 0);
  s->SFXSlider = rt::ui::MakeSlider("SFXSlider", panel, rt::ui::Anchor::Center, {0, 60}, {300, 40}, -40, 0, 0);
  s->MasterSlider = rt::ui::MakeSlider("MasterSlider", panel, rt::ui::Anchor::Center, {0, 120}, {300, 40}, -40, 0, 0);
  delete scope;
  Frames(1);
  EXPECT_FLOAT_EQ(s->MusicSlider->value(), -6);  // nothing saved: the panel's level
  EXPECT_FLOAT_EQ(rt::AudioMixer::Main().GetFloat("Music"), -6);
  EXPECT_FLOAT_EQ(s->SFXSlider->value(), -12);
  EXPECT_FLOAT_EQ(rt::AudioMixer::Main().GetFloat("SFX"), -12);
  // Showing a fallback level must not save it. The key appears only once a level is really set, as
  // SetMusicVol does next.
  EXPECT_FALSE(rt::Prefs::HasKey("MusicValue"));
  s->SetMusicVol(-20);
  EXPECT_FLOAT_EQ(rt::AudioMixer::Main().GetFloat("Music"), -20);
  EXPECT_FLOAT_EQ(rt::Prefs::GetFloat("MusicValue", 0), -20);
  s->SetMasterVol(-3);
  // UpdateValues runs after both setters and must not bring back older levels: master stays at -3
  // and music at -20.
  s->UpdateValues();
  EXPECT_FLOAT_EQ(rt::Prefs::GetFloat("MasterValue", 0), -3);
  EXPECT_FLOAT_EQ(rt::Prefs::GetFloat("MusicValue", 0), -20);
}

TEST_F(SessionTest, RabbitsHopAboutTheMainMenusPlain) {
  RegisterScenes();
  rt::Engine::Get().scenes().LoadImmediate(1);
  Frames(3);
  ASSERT_TRUE(game::Velto_ObjectPooler::Instance);
  ASSERT_TRUE(game::DynamicEnvManager::Instance);
  rt::SceneObject* reference = rt::FindByName("RabbitReference");
  ASSERT_TRUE(reference);
  std::vector<game::RabbitController*> rabbits;
  rt::FindObjectsOfType(rabbits, false);
  ASSERT_EQ(rabbits.size(), 5u);
  for (auto* r : rabbits)
    EXPECT_LT(rt::Distance(r->transform().position(), reference->transform().position()), 30) << r->name();
  // They live: each goes through its turns and actions.
  Seconds(6);
  // This counts rabbits whose animator is out of "Sit" at this one moment, not distance covered.
  // Up to two of the five may be sitting just then, hence the bound of 3.
  int moved = 0;
  for (auto* r : rabbits)
    if (auto* a = r->gameObject().GetComponent<rt::Animator>()) moved += a->currentState() != "Sit";
  EXPECT_GE(moved, 3);
}

TEST_F(AudioTest, SavedLevelsApplyFromTheSplashOnWithoutOpeningThePanel) {
  // Registered once ahead of the loop, so the test relies on the registrations outliving the
  // engine reset in each row.
  RegisterScenes();
  const struct {
    bool saved;
    float music, sfx, master;  // on the mixer once the splash has begun
  } cases[] = {{true, -30, 0, -10},  // music turned down and master lowered; effects never set
               {false, -6, 0, 0}};   // nothing saved: the panel's own levels
  // Engine, mixer and prefs are all reset for each row; otherwise the first row's -30 and -10
  // would still be there when the second expects the panel's own levels.
  for (const auto& c : cases) {
    rt::Engine::Reset();
    rt::AudioMixer::Main().Reset();
    rt::Prefs::ResetMemory();
    if (c.saved) {
      rt::Prefs::SetFloat("MusicValue", -30);
      rt::Prefs::SetFloat("MasterValue", -10);
    }
    rt::Engine::Get().scenes().LoadImmediate(0);
    // Two frames are far less than the splash's one second, so the menu has not been loaded yet
    // and the levels must come from scene 0 itself.
    Frames(2);
    EXPECT_FLOAT_EQ(rt::AudioMixer::Main().GetFloat("Music"), c.music) << c.saved;
    EXPECT_FLOAT_EQ(rt::AudioMixer::Main().GetFloat("SFX"), c.sfx) << c.saved;
    EXPECT_FLOAT_EQ(rt::AudioMixer::Main().GetFloat("Master"), c.master) << c.saved;
  }
}

}  // namespace
