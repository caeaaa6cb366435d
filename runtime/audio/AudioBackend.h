#pragma once
// Where voices go: the null backend in tests and the headless runner, the
// client's device backend on the desktop.
#include <string>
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

// Plays nothing; records every start and stop and ends one-shot voices after
// their clip's length divided by the pitch.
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

  VoiceId Play(const VoiceRequest& request) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetGroupGain(MixerGroup group, float gain) override;
  void Update(float unscaledDt) override;
  void StopAll() override;

  const std::vector<Record>& records() const { return records_; }
  void ClearRecords() { records_.clear(); }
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
  std::vector<Voice> voices_;
  std::vector<Record> records_;
  float gains_[3] = {1, 1, 1};
  double now_ = 0;
  VoiceId nextId_ = 1;
};

}  // namespace rt
