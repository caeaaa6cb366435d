#pragma once
// A sound source on an object. Starting and stopping write the trace lines
// "play NAME" and "stop NAME" (kind Sound) to the log, whatever the backend:
// Stop() always writes its line (the game asked, whether or not the sound was
// still going); a source switched off writes one only if it was playing.
// A source that is not active and enabled does not start. Sources play in
// unscaled time: pausing the game does not pause sound.
#include <string>

#include "audio/AudioTypes.h"
#include "core/Component.h"

namespace rt {

class AudioSource : public Component {
 public:
  std::string clip;
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;
  bool loop = false;
  MixerGroup mixerGroup = MixerGroup::Master;
  bool playOnAwake = false;  // plays when first enabled
  bool mute = false;

  // From the start; a playing source restarts (no overlap with itself).
  void Play();
  void Stop();
  // A fire-and-forget voice of another clip at volume * volumeScale; it does
  // not count toward isPlaying and Stop does not cut it.
  void PlayOneShot(std::string_view clipName, float volumeScale = 1.0f);
  bool isPlaying() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Describe(Json& out) const override;

 private:
  VoiceId voice_ = 0;
  bool awoken_ = false;
};

}  // namespace rt
