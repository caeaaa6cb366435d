// Sound: every name the game plays has a synthesized clip, and the mixer
// honours its groups.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "audio/Mixer.h"
#include "audio/Synth.h"
#include "content/Content.h"
#include "core/Json.h"

namespace app {
namespace {

// Gathers the clip names from two content files. An entry in sounds.json gives its "clip" when it
// has one and its "name" otherwise; an enemy adds its "call" if it has one. The set drops
// duplicates, which matters because gtest refuses two parameters that end up with the same test
// name.
std::vector<std::string> GameClipNames() {
  std::set<std::string> names;
  for (const rt::Json& s : rt::Content::Load("sounds.json")["sounds"])
    names.insert(s.contains("clip") ? s["clip"].get<std::string>() : s["name"].get<std::string>());
  for (const rt::Json& e : rt::Content::Load("enemies.json")["Enemies"])
    if (e.contains("call")) names.insert(e["call"].get<std::string>());
  return {names.begin(), names.end()};
}

class EveryClip : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryClip, IsAudibleAndClean) {
  SynthClip c = Synthesize(GetParam(), 22050);
  // At 22050 samples a second, 1000 samples are about 45 ms. The assert also keeps the division by
  // the sample count below from dividing by zero.
  ASSERT_GT(c.samples.size(), 1000u) << GetParam();
  float peak = 0;
  double energy = 0;
  for (float v : c.samples) {
    ASSERT_TRUE(std::isfinite(v));
    peak = std::max(peak, std::fabs(v));
    energy += static_cast<double>(v) * v;
  }
  EXPECT_LE(peak, 1.0f);
  // This is the root mean square over the whole clip, so a lone spike does not count as sound: two
  // full-scale samples in 22050 give about 0.0095 and fail.
  EXPECT_GT(std::sqrt(energy / static_cast<double>(c.samples.size())), 0.01) << "silent: " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Sounds, EveryClip, ::testing::ValuesIn(GameClipNames()), [](const auto& info) {
  std::string n;
  // gtest takes only letters, digits and underscores in a test name, so "Long Roar" becomes
  // "Long_Roar". The cast is needed because isalnum is undefined for negative char values.
  for (char ch : info.param) n.push_back(std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_');
  return n;
});

TEST(Synth, NamesPickTheirSound) {
  struct Case {
    const char* name;
    SoundKind kind;
  };
  const Case cases[] = {{"MainMenu", SoundKind::MenuMusic}, {"GamePlay", SoundKind::GameMusic},
                        {"ButtonClick", SoundKind::Click},  {"CheckPoint", SoundKind::CheckPoint},
                        {"WinLevel", SoundKind::Win},       {"Typing", SoundKind::Typing},
                        {"FootSteps", SoundKind::FootStep}, {"Roar", SoundKind::Roar},
                        {"Long Roar", SoundKind::LongRoar}, {"Eating", SoundKind::Eating},
                        {"CoinPickUP", SoundKind::Coin},    {"WabbitDeath", SoundKind::SmallDeath},
                        {"call_zebra", SoundKind::AnimalCall}, {"LionAttack", SoundKind::Whoosh}};
  for (const Case& c : cases) EXPECT_EQ(ClassifySound(c.name), c.kind) << c.name;
}

TEST(Synth, MusicLoopsWithoutASeam) {
  for (const char* name : {"MainMenu", "GamePlay", "Typing"}) {
    SynthClip c = Synthesize(name, 22050);
    ASSERT_GT(c.Seconds(), 0.4f);
    // The jump from the last sample back to the first is no bigger than the
    // music's ordinary steps.
    float maxStep = 0;
    // The length assert above guarantees samples, so front() and back() are valid here.
    for (size_t i = 1; i < c.samples.size(); ++i) maxStep = std::max(maxStep, std::fabs(c.samples[i] - c.samples[i - 1]));
    EXPECT_LE(std::fabs(c.samples.front() - c.samples.back()), maxStep + 1e-6f) << name;
  }
  // The same name always makes the same sound.
  EXPECT_EQ(Synthesize("Roar", 8000).samples, Synthesize("Roar", 8000).samples);
}

// Builds a finished clip of one repeated value, so the mixed output shows the gain directly. Its
// rate of 100 matches the mixers below: at pitch 1 one sample lasts one output frame.
std::shared_ptr<MixClip> Constant(float value, int frames) {
  auto c = std::make_shared<MixClip>();
  c->data.samples.assign(static_cast<size_t>(frames), value);
  c->data.sampleRate = 100;
  c->ready = true;
  return c;
}

TEST(Mixer, GroupGainsScaleVoices) {
  Mixer m(100);
  auto clip = Constant(0.5f, 1000);
  m.Play(clip, 1.0f, 1, true, rt::MixerGroup::Music);
  m.SetGroupGain(rt::MixerGroup::Music, 0.0f);
  // Mix counts frames and writes two floats for each, left and right, so 10 frames need 20 floats.
  std::vector<float> out(20);
  m.Mix(out.data(), 10);  // the gain glides to 0 over this block
  m.Mix(out.data(), 10);
  for (float v : out) EXPECT_FLOAT_EQ(v, 0.0f);
  m.SetGroupGain(rt::MixerGroup::Music, 1.0f);
  m.Mix(out.data(), 10);
  m.Mix(out.data(), 10);
  // Indices 18 and 19 are the two channels of the last frame, when the gain has had two blocks to
  // climb back.
  EXPECT_GT(out[18], 0.4f);
  EXPECT_FLOAT_EQ(out[18], out[19]);  // both channels
}

TEST(Mixer, OneShotsEndLoopsGoOnStopsStop) {
  Mixer m(100);
  std::vector<float> out(2 * 50);
  rt::VoiceId shot = m.Play(Constant(0.3f, 30), 1, 1, false, rt::MixerGroup::SFX);
  rt::VoiceId loop = m.Play(Constant(0.3f, 30), 1, 1, true, rt::MixerGroup::SFX);
  // 50 frames outlast the 30-frame clips: the one-shot runs out while the loop wraps round.
  m.Mix(out.data(), 50);
  EXPECT_FALSE(m.IsPlaying(shot));
  EXPECT_TRUE(m.IsPlaying(loop));
  m.Stop(loop);
  EXPECT_FALSE(m.IsPlaying(loop));
  // Double pitch plays through twice as fast.
  rt::VoiceId fast = m.Play(Constant(0.3f, 30), 1, 2, false, rt::MixerGroup::SFX);
  // 30 samples at pitch 2 last 15 frames, so 16 frames are just enough to end the voice.
  m.Mix(out.data(), 16);
  EXPECT_FALSE(m.IsPlaying(fast));
  // A clip still being made holds its place without sound.
  auto pending = std::make_shared<MixClip>();
  rt::VoiceId wait = m.Play(pending, 1, 1, false, rt::MixerGroup::Music);
  m.Mix(out.data(), 50);
  EXPECT_TRUE(m.IsPlaying(wait));
  // The earlier voices have all ended or been stopped by now, so the output shows the pending clip
  // alone.
  EXPECT_FLOAT_EQ(out[0], 0.0f);
}

TEST(Mixer, TheOldestOneShotMakesRoom) {
  Mixer m(100);
  auto clip = Constant(0.01f, 1000);
  rt::VoiceId first = m.Play(clip, 1, 1, false, rt::MixerGroup::SFX);
  // Counting starts at 1 because `first` already holds a voice. Nothing is mixed in this test, so
  // no voice can end by itself and the next Play finds the mixer full.
  for (int i = 1; i < Mixer::kMaxVoices; ++i) m.Play(clip, 1, 1, false, rt::MixerGroup::SFX);
  EXPECT_EQ(m.activeVoices(), Mixer::kMaxVoices);
  rt::VoiceId extra = m.Play(clip, 1, 1, false, rt::MixerGroup::SFX);
  EXPECT_NE(extra, 0u);
  EXPECT_FALSE(m.IsPlaying(first));
  EXPECT_TRUE(m.IsPlaying(extra));
}

}  // namespace
}  // namespace app
