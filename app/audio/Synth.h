#pragma once
// Every sound of the game made in code: interface blips and chimes, the win
// jingle, typing, foot steps, roars, eating, coins, animal calls and the two
// music loops. Pure: samples only, no device.
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct SynthClip {
  std::vector<float> samples;  // mono, -1..1
  int sampleRate = 44100;
  float Seconds() const { return static_cast<float>(samples.size()) / static_cast<float>(sampleRate); }
};

enum class SoundKind {
  Click, CheckPoint, Win, Typing, FootStep, Roar, LongRoar, Eating, Coin, SmallDeath, MenuMusic, GameMusic,
  AnimalCall, Hit, Whoosh, Fire, Generic,
};

// What a clip name asks for ("ButtonClick" -> Click, "call_buffalo" -> AnimalCall).
SoundKind ClassifySound(std::string_view clipName);

// Synthesizes the clip for a name; deterministic. Music loops end where they
// begin so they repeat without a seam.
SynthClip Synthesize(std::string_view clipName, int sampleRate = 44100);

}  // namespace app
