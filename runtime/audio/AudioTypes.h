#pragma once
// Mixer groups and what a voice is asked to play.
#include <cstdint>
#include <string_view>

namespace rt {

enum class MixerGroup { Master, Music, SFX };
const char* MixerGroupName(MixerGroup g);
// "Master", "Music", "SFX"; false for anything else.
bool ParseMixerGroup(std::string_view name, MixerGroup& out);

using VoiceId = uint32_t;  // 0 is no voice

struct VoiceRequest {
  std::string_view clip;
  float volume = 1.0f;  // linear, before the mixer
  float pitch = 1.0f;
  bool loop = false;
  MixerGroup group = MixerGroup::Master;
};

}  // namespace rt
