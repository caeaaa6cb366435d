// The story typewriter and the hunt's screen blur.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SceneObject.h"
#include "hud/BlurEffect.h"
#include "hud/TypeWriterEffect.h"
#include "log/Log.h"
#include "loop/Engine.h"
#include "loop/Time.h"
#include "menus/AudioManager.h"
#include "prefs/Prefs.h"
#include "ui/Widgets.h"

namespace {

using game::TypeWriterEffect;

// Static state outlives a single test, so SetUp resets the engine, log, preferences and time scale
// before each one. Tests then read the outcome from a completion counter and from the collected
// text of Sound log lines.
class StoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::Engine::Reset();
    rt::Log::Reset();
    rt::Prefs::Use(nullptr);
    rt::Prefs::ResetMemory();
    rt::Time::SetTimeScale(1);
    // The event is static, so it is emptied before this fixture's counter is added. Otherwise a
    // listener left by an earlier test would still be called.
    TypeWriterEffect::OnTypingEffectComplete.Clear();
    completions = 0;
    listener = TypeWriterEffect::OnTypingEffectComplete.Add([this] { ++completions; });
    sink = rt::Log::AddSink([this](const rt::LogLine& l) {
      if (l.kind == rt::LogKind::Sound) sounds.push_back(l.text);
    });
  }
  void TearDown() override {
    // The listener captures this fixture by pointer and must not outlive it.
    TypeWriterEffect::OnTypingEffectComplete.Clear();
    rt::Engine::Reset();
  }
  TypeWriterEffect* Panel() {
    rt::BuildScope scope;
    auto* audio = rt::SceneObject::Create("AudioManager")->AddComponent<game::AudioManager>();
    // The entry must be named "Typing", the name that the "play Typing" and "stop Typing" log
    // lines are matched against.
    audio->sounds.push_back({"Typing", "Typing", rt::MixerGroup::SFX, 0.35f, 1, true, {}});
    auto* canvas = rt::ui::MakeCanvas("Canvas");
    auto* panel = rt::ui::MakePanel("StoryTellPanel", canvas);
    auto* tw = panel->AddComponent<TypeWriterEffect>();
    tw->_Panel = panel;
    tw->StoryText = rt::ui::MakeText("StoryText", panel, rt::ui::Anchor::Center, {}, {800, 200}, "");
    tw->_Next_Skiptext = rt::ui::MakeText("_Next_Skiptext", panel, rt::ui::Anchor::BottomRight, {}, {200, 60}, "");
    // The panel starts hidden, so a test that finds it active knows StartStory showed it.
    panel->SetActive(false);
    return tw;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt::Engine::Get().Tick(1.0f / 60.0f);
  }
  // Waits for the current line to be typed out.
  void UntilTyped(TypeWriterEffect* tw) {
    // The cap of 600 frames is ten seconds, so a line that never finishes fails an expectation
    // instead of hanging. It returns at once when nothing is being typed, so call it straight
    // after the step that begins a line.
    for (int i = 0; i < 600 && tw->isTyping; ++i) Frames(1);
  }

  int completions = 0;
  int listener = 0;
  int sink = 0;
  std::vector<std::string> sounds;
};

TEST_F(StoryTest, GreetsThenTellsEachLineAndRaisesCompletionOnceAfterTheLast) {
  rt::Prefs::SetString("PlayerName", "Ayo");
  TypeWriterEffect* tw = Panel();
  tw->StartStory({"The grass is dry.", "Go."});
  EXPECT_TRUE(tw->_Panel->activeSelf());
  tw->_Next_Skip();  // the panel has not opened yet: ignored
  EXPECT_EQ(tw->LineNum, -1);
  tw->OnPanelOut();
  UntilTyped(tw);
  EXPECT_EQ(tw->StoryText->text, "Hello Ayo!");
  EXPECT_EQ(tw->_Next_Skiptext->text, "Next -->");
  std::vector<std::string> lines;
  // Two presses show the two lines and the third goes past the last one, which hides the panel and
  // raises completion. That is why lines[2] is not checked.
  for (int i = 0; i < 3; ++i) {
    tw->_Next_Skip();
    UntilTyped(tw);
    lines.push_back(tw->StoryText->text);
  }
  EXPECT_EQ(lines[0], "The grass is dry.");
  EXPECT_EQ(lines[1], "Go.");
  EXPECT_FALSE(tw->_Panel->activeSelf());
  EXPECT_EQ(completions, 1);
  // One start each for the greeting and the two lines makes at least three.
  EXPECT_GE(std::count(sounds.begin(), sounds.end(), "play Typing"), 3);
  EXPECT_EQ(sounds.empty() ? "" : sounds.back(), "stop Typing");
}

TEST_F(StoryTest, TheGreetingUsesTheNameAnEmptyEntryIsSavedAs) {
  const struct {
    const char* saved;  // nullptr: never saved
    const char* greeting;
  } cases[] = {{nullptr, "Hello Guest!"}, {"", "Hello Guest!"}, {"Guest", "Hello Guest!"}, {"Zuri", "Hello Zuri!"}};
  for (const auto& c : cases) {
    // Without the delete, the nullptr case would depend on whatever name was stored before it.
    rt::Prefs::DeleteKey("PlayerName");
    if (c.saved) rt::Prefs::SetString("PlayerName", c.saved);
    TypeWriterEffect* tw = Panel();
    tw->StartStory({"Go."});
    tw->OnPanelOut();
    UntilTyped(tw);
    EXPECT_EQ(tw->StoryText->text, c.greeting) << (c.saved ? c.saved : "(none)");
  }
}

TEST_F(StoryTest, PressingWhileTypingFinishesTheLineWithoutMovingOn) {
  TypeWriterEffect* tw = Panel();
  tw->StartStory({"A long line about the hyenas that watch from the ridge every evening."});
  tw->OnPanelOut();
  UntilTyped(tw);
  tw->_Next_Skip();
  // Six frames are a tenth of a second, far too short to type a line this long, so the next press
  // lands in the middle of it.
  Frames(6);
  EXPECT_TRUE(tw->isTyping);
  EXPECT_EQ(tw->_Next_Skiptext->text, "Skip -->");
  const size_t partial = tw->StoryText->text.size();
  tw->_Next_Skip();
  Frames(8);  // the rest of the line at the next character, then done
  EXPECT_FALSE(tw->isTyping);
  EXPECT_GT(tw->StoryText->text.size(), partial);
  EXPECT_EQ(tw->StoryText->text, tw->CutSceneLines[0]);
  EXPECT_EQ(tw->_Next_Skiptext->text, "Next -->");
  EXPECT_EQ(tw->LineNum, 0);
  EXPECT_EQ(completions, 0);
}

TEST_F(StoryTest, TypesInRealTimeWhileTheGameIsPaused) {
  TypeWriterEffect* tw = Panel();
  tw->StartStory({"Paused."});
  // The scale drops to zero before typing begins. If typing ran on scaled time, UntilTyped would
  // use up its 600 frames with isTyping still true.
  rt::Time::SetTimeScale(0);
  tw->OnPanelOut();
  UntilTyped(tw);
  EXPECT_FALSE(tw->isTyping);
  EXPECT_EQ(tw->StoryText->text, "Hello Guest!");  // no name saved yet
}

TEST_F(StoryTest, AnEmptyStoryRaisesNoCompletion) {
  TypeWriterEffect* tw = Panel();
  tw->StartStory({});
  tw->OnPanelOut();
  UntilTyped(tw);
  tw->_Next_Skip();
  Frames(2);
  EXPECT_EQ(completions, 1);  // only the press past the greeting ends it
  TypeWriterEffect* again = tw;
  again->StartStory({});
  EXPECT_TRUE(again->_Panel->activeSelf());
  Frames(10);
  EXPECT_EQ(completions, 1);
}

TEST_F(StoryTest, TogglingTheBlurTwiceWithinAFadeEndsShown) {
  // Held by pointer so that the scope can end partway through the test, before the first frame
  // runs.
  rt::BuildScope* scope = new rt::BuildScope;
  auto* canvas = rt::ui::MakeCanvas("Canvas");
  rt::Image* img = rt::ui::MakeImage("Blur", canvas, rt::ui::Anchor::Center, {}, {100, 100}, "Vignette", {1, 0, 0, 0});
  auto* blur = img->gameObject().AddComponent<game::BlurEffect>();
  delete scope;
  Frames(1);
  blur->blurIt();
  // Twenty frames are a third of a second, so the fade is still running when blurIt is called
  // again.
  Frames(20);
  EXPECT_TRUE(blur->isBlurring);
  blur->blurIt();  // restart: a fresh fade in
  Frames(200);
  EXPECT_TRUE(blur->isActive);
  EXPECT_FLOAT_EQ(img->color.a, 1);
  // The fade has ended and the image is fully shown, so this call fades it out instead of
  // restarting.
  blur->blurIt();
  Frames(200);
  EXPECT_FALSE(blur->isActive);
  EXPECT_FLOAT_EQ(img->color.a, 0);
}

}  // namespace
