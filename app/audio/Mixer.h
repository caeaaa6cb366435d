#pragma once
// The client's software mixer: voices of synthesized clips with volume,
// pitch and loop, routed to the groups whose gains the game's mixer sets.
// Pure and single-threaded; the device backend locks around it.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "audio/AudioTypes.h"
#include "audio/Synth.h"

namespace app {

// A clip shared between the mixer and whoever synthesizes it; a clip still
// being made plays silence without advancing.
struct MixClip {
  SynthClip data;
  std::atomic<bool> ready{false};
};

class Mixer {
 public:
  static constexpr int kMaxVoices = 32;

  explicit Mixer(int outputRate = 44100) : rate_(outputRate) {}

  rt::VoiceId Play(std::shared_ptr<const MixClip> clip, float volume, float pitch, bool loop, rt::MixerGroup group);
  void Stop(rt::VoiceId id);
  void StopAll();
  bool IsPlaying(rt::VoiceId id) const;
  void SetGroupGain(rt::MixerGroup group, float gain);
  float groupGain(rt::MixerGroup g) const { return gain_[static_cast<int>(g)]; }
  int activeVoices() const;

  // Mixes `frames` stereo frames (interleaved) into `out`, replacing it.
  void Mix(float* out, int frames);

 private:
  struct Voice {
    rt::VoiceId id = 0;
    std::shared_ptr<const MixClip> clip;
    double pos = 0;
    double step = 1;
    float volume = 1;
    float gain = -1;  // smoothed gain, -1 until the first block
    bool loop = false;
    rt::MixerGroup group = rt::MixerGroup::Master;
  };
  int rate_;
  std::array<Voice, kMaxVoices> voices_{};
  float gain_[3] = {1, 1, 1};
  rt::VoiceId next_ = 1;
};

}  // namespace app
