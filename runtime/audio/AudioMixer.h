#pragma once
// The game's mixer: exposed parameters "Master", "Music" and "SFX" are group
// volumes in decibels (0 is full volume, -80 or lower is silent; values above
// +20 are clamped). A voice's gain is its volume times its group's gain times
// the master gain (Master itself only once).
#include <string_view>

#include "audio/AudioTypes.h"

namespace rt {

class AudioMixer {
 public:
  static constexpr float kSilentDb = -80.0f;
  static constexpr float kMaxDb = 20.0f;

  static AudioMixer& Main();

  // False for a parameter the mixer does not expose.
  bool SetFloat(std::string_view name, float decibels);
  bool GetFloat(std::string_view name, float& out) const;
  float GetFloat(std::string_view name) const;  // 0 for unknown names
  bool ClearFloat(std::string_view name);       // back to 0 dB

  float GroupDecibels(MixerGroup g) const;
  // Linear gain of a voice routed to g (includes the master); 0 while muted.
  float GroupGain(MixerGroup g) const;

  // Silences everything without touching the exposed parameters, so the
  // player's volumes come back as they were. Each reason is held on its own.
  enum class Mute : unsigned { Background = 1u << 0, FullScreen = 1u << 1 };
  void SetMuted(Mute reason, bool muted);
  bool IsMuted() const { return muted_ != 0; }
  static float DecibelsToLinear(float db);

  void Reset();

 private:
  int Index(std::string_view name) const;
  void PushGains() const;
  float db_[3] = {0, 0, 0};  // Master, Music, SFX
  unsigned muted_ = 0;
};

}  // namespace rt
