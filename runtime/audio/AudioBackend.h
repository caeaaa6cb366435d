#pragma once
// Where voices go: the null backend in tests and the headless runner, the
// client's device backend on the desktop.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "audio/AudioTypes.h"

namespace rt {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts a voice; 0 when it cannot.
  virtual VoiceId Play(const VoiceRequest& request) = 0;
  virtual void Stop(VoiceId voice) = 0;
  // False once stopped or, for a one-shot, finished.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  // A group's linear gain (master included) changed.
  virtual void SetGroupGain(MixerGroup group, float gain) { (void)group; (void)gain; }
  // Once a frame, unscaled seconds (sound ignores the game's time scale).
  virtual void Update(float unscaledDt) { (void)unscaledDt; }
  virtual void StopAll() = 0;
};

// Plays nothing; records the latest starts and stops (a bounded history, so
// hours of play keep the same memory) and ends one-shot voices after their
// clip's length divided by the pitch.
class NullAudioBackend : public AudioBackend {
 public:
  struct Record {
    bool play = true;  // false: a stop
    std::string clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    MixerGroup group = MixerGroup::Master;
    double time = 0;  // unscaled seconds of the backend's clock
  };

  // The history's room is taken at once, so a muted game does not grow it in play.
  NullAudioBackend() {
    records_.reserve(kMaxRecords);
    voices_.reserve(64);
  }

  VoiceId Play(const VoiceRequest& request) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetGroupGain(MixerGroup group, float gain) override;
  void Update(float unscaledDt) override;
  void StopAll() override;

  static constexpr std::size_t kMaxRecords = 1024;
  // The latest records, oldest first (at most kMaxRecords).
  std::vector<Record> records() const;
  void ClearRecords();
  // Clips of the voices playing now, in start order.
  std::vector<std::string> Playing() const;
  float groupGain(MixerGroup g) const { return gains_[static_cast<int>(g)]; }

 private:
  struct Voice {
    VoiceId id;
    std::string clip;
    MixerGroup group;
    bool loop;
    double endsAt;
  };
  void Remember(bool play, std::string_view clip, float volume, float pitch, bool loop, MixerGroup group);

  std::vector<Voice> voices_;
  std::vector<Record> records_;  // a ring once full; next_ is the oldest
  std::size_t next_ = 0;
  float gains_[3] = {1, 1, 1};
  double now_ = 0;
  VoiceId nextId_ = 1;
};

}  // namespace rt
