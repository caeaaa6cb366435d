/*
 * Drives audio sources through short scenes and checks the outcome from several sides: the
 * source's own isPlaying, the null backend's Playing list and start records, and the Sound lines
 * in the log. Clip lengths are registered by hand, so stepping frames decides when a sound ends.
 * The mixer test sets levels in decibels and reads them back as linear gains, from the mixer and
 * from the backend.
 */
#include <cmath>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "audio/Audio.h"

namespace {

using namespace rt;

class AudioTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Tests count on a fresh start here: the mixer test reads SFX as 0 dB without having set it.
    Audio::Reset();
  }
  void TearDown() override {
    EngineTest::TearDown();
    Audio::Reset();
  }
  // The component is added to an object that is already active, so a test that needs its fields
  // set before the first enabling builds its own object instead.
  AudioSource* Source(const std::string& clip, MixerGroup g = MixerGroup::SFX, bool loop = false) {
    SceneObject* o = SceneObject::Create("Sound_" + clip);
    auto* s = o->AddComponent<AudioSource>();
    s->clip = clip;
    s->mixerGroup = g;
    s->loop = loop;
    return s;
  }
  static std::vector<std::string> SoundLines() {
    std::vector<std::string> out;
    for (const LogLine& l : Log::Recent())
      if (l.kind == LogKind::Sound) out.push_back(l.text);
    return out;
  }
};

TEST_F(AudioTest, NullBackendRecordsStartsAndStopsAndTracesThem) {
  AudioClip::Register("ButtonClick", 0.2f);
  AudioSource* click = Source("ButtonClick");
  AudioSource* music = Source("GamePlay", MixerGroup::Music, true);
  click->volume = 0.7f;
  click->pitch = 2.0f;
  // Music starts first although it was created second, which is why rec[0] below is GamePlay and
  // rec[1] the click.
  music->Play();
  click->Play();
  click->Play();  // restarts: no overlap with itself
  EXPECT_TRUE(click->isPlaying());
  EXPECT_EQ(Audio::Null()->Playing(), (std::vector<std::string>{"GamePlay", "ButtonClick"}));
  Frames(7);  // 0.117 s: past the clip at pitch 2 (0.1 s)
  EXPECT_FALSE(click->isPlaying());
  EXPECT_TRUE(music->isPlaying());
  music->Stop();
  EXPECT_FALSE(music->isPlaying());
  // The click that ran out by itself left no stop line, and neither did the restart; only the
  // explicit Stop did.
  EXPECT_EQ(SoundLines(), (std::vector<std::string>{"play GamePlay", "play ButtonClick", "play ButtonClick",
                                                    "stop GamePlay"}));
  const auto& rec = Audio::Null()->records();
  ASSERT_GE(rec.size(), 3u);
  EXPECT_EQ(rec[1].clip, "ButtonClick");
  EXPECT_FLOAT_EQ(rec[1].volume, 0.7f);
  EXPECT_FLOAT_EQ(rec[1].pitch, 2.0f);
  EXPECT_EQ(rec[1].group, MixerGroup::SFX);
  EXPECT_TRUE(rec[0].loop);
}

TEST_F(AudioTest, NullBackendKeepsABoundedHistoryWhileTheTraceGoesOn) {
  AudioClip::Register("Tick", 0.01f);
  AudioSource* tick = Source("Tick");
  int traced = 0;
  // The sink holds a reference to the local counter, so it has to be removed before this test
  // returns.
  const int sink = Log::AddSink([&](const LogLine& l) { traced += l.kind == LogKind::Sound; });
  // Overfills the history several times and ends 7 past a multiple of the limit, so the oldest
  // kept record is not simply the first of a full round.
  const std::size_t plays = 5 * NullAudioBackend::kMaxRecords + 7;
  for (std::size_t i = 0; i < plays; ++i) {
    // The volume tags each play with its index modulo 100, so play 123 carries 0.23 and the
    // records at both ends can be identified.
    tick->volume = static_cast<float>(i % 100) / 100.0f;
    tick->Play();
    Frames(1);
  }
  Log::RemoveSink(sink);
  EXPECT_EQ(traced, static_cast<int>(plays)) << "every play is still a SOUND line";
  const auto rec = Audio::Null()->records();
  ASSERT_EQ(rec.size(), NullAudioBackend::kMaxRecords);
  // Oldest first, ending with the latest play.
  EXPECT_FLOAT_EQ(rec.back().volume, static_cast<float>((plays - 1) % 100) / 100.0f);
  EXPECT_FLOAT_EQ(rec.front().volume, static_cast<float>((plays - NullAudioBackend::kMaxRecords) % 100) / 100.0f);
  for (std::size_t i = 1; i < rec.size(); ++i) ASSERT_LT(rec[i - 1].time, rec[i].time) << i;
  Audio::Null()->ClearRecords();
  EXPECT_TRUE(Audio::Null()->records().empty());
}

TEST_F(AudioTest, SourcesFallSilentWhenSwitchedOffAndDoNotStartWhileOff) {
  AudioSource* typing = Source("Typing", MixerGroup::SFX, true);
  typing->Play();
  typing->gameObject().SetActive(false);
  EXPECT_FALSE(typing->isPlaying());
  typing->Play();
  EXPECT_FALSE(typing->isPlaying());
  typing->Stop();  // asked for: traced even though nothing plays
  // The first stop comes from switching the object off. The Play made while it was off left no
  // line.
  EXPECT_EQ(SoundLines(), (std::vector<std::string>{"play Typing", "stop Typing", "stop Typing"}));
  // Sound goes on while the game is paused.
  typing->gameObject().SetActive(true);
  AudioClip::Register("Roar", 1.0f);
  typing->PlayOneShot("Roar");
  Time::SetTimeScale(0);
  Frames(30);
  EXPECT_EQ(Audio::Null()->Playing(), (std::vector<std::string>{"Roar"}));
  // 61 frames in all, about 1.017 s, take the 1 s clip past its end. The source has loop set, yet
  // the one-shot does not repeat.
  Frames(31);
  EXPECT_TRUE(Audio::Null()->Playing().empty());
  Time::SetTimeScale(1);
}

TEST_F(AudioTest, PlayOnAwakeStartsOnceWhenFirstEnabled) {
  SceneObject* o = SceneObject::Create("Menu");
  o->SetActive(false);
  auto* s = o->AddComponent<AudioSource>();
  s->clip = "MainMenu";
  s->loop = true;
  s->playOnAwake = true;
  EXPECT_FALSE(s->isPlaying());
  o->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  // Looping rules out the clip having simply ended, so silence after this off and on means
  // playOnAwake did not fire again.
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, MixerExposesMasterMusicAndSfxInDecibels) {
  AudioMixer& m = AudioMixer::Main();
  EXPECT_TRUE(m.SetFloat("Music", -20.0f));
  EXPECT_TRUE(m.SetFloat("Master", -6.0f));
  EXPECT_FALSE(m.SetFloat("Voice", 0.0f));
  float v = 1;
  EXPECT_FALSE(m.GetFloat("Voice", v));
  EXPECT_TRUE(m.GetFloat("Music", v));
  EXPECT_FLOAT_EQ(v, -20.0f);
  EXPECT_FLOAT_EQ(m.GetFloat("SFX"), 0.0f);
  const float master = std::pow(10.0f, -6.0f / 20.0f);
  // Gains multiply along the chain: -20 dB is 0.1 and -6 dB about 0.501, giving roughly 0.0501 for
  // music.
  EXPECT_NEAR(m.GroupGain(MixerGroup::Music), master * 0.1f, 1e-6f);
  EXPECT_NEAR(m.GroupGain(MixerGroup::SFX), master, 1e-6f);
  EXPECT_NEAR(Audio::Null()->groupGain(MixerGroup::Music), master * 0.1f, 1e-6f);
  m.SetFloat("SFX", -80.0f);
  EXPECT_EQ(m.GroupGain(MixerGroup::SFX), 0.0f);  // silent at the bottom of the range
  m.SetFloat("Master", 50.0f);
  EXPECT_FLOAT_EQ(m.GetFloat("Master"), AudioMixer::kMaxDb);
}

TEST(AudioTypes, GroupNamesRoundTrip) {
  for (MixerGroup g : {MixerGroup::Master, MixerGroup::Music, MixerGroup::SFX}) {
    MixerGroup back = MixerGroup::Master;
    EXPECT_TRUE(ParseMixerGroup(MixerGroupName(g), back));
    EXPECT_EQ(back, g);
  }
  MixerGroup x;
  // Names are matched with their case: "SFX" parses, "sfx" does not.
  EXPECT_FALSE(ParseMixerGroup("sfx", x));
}

}  // namespace
