#pragma once
// The runtime's audio backend on an SDL2 audio device: clips are synthesized
// on first use (music on a helper thread, so starting a loop never stalls a
// frame) and mixed by the client's mixer in the device callback. Without a
// device the backend stays silent and every call still answers.
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "audio/AudioBackend.h"
#include "audio/Mixer.h"

namespace app {

class SdlAudioBackend : public rt::AudioBackend {
 public:
  SdlAudioBackend();
  ~SdlAudioBackend() override;

  // Opens the default device; false (and silent play) when there is none.
  bool Open(std::string& error);
  bool hasDevice() const { return device_ != 0; }
  // Synthesizes the named clips ahead of time (music in the background).
  void Prepare(const std::vector<std::string>& clips);

  rt::VoiceId Play(const rt::VoiceRequest& request) override;
  void Stop(rt::VoiceId voice) override;
  bool IsPlaying(rt::VoiceId voice) const override;
  void SetGroupGain(rt::MixerGroup group, float gain) override;
  void StopAll() override;

 private:
  std::shared_ptr<MixClip> ClipFor(const std::string& name);
  static void Callback(void* self, unsigned char* stream, int len);
  Mixer mixer_;
  unsigned int device_ = 0;
  std::unordered_map<std::string, std::shared_ptr<MixClip>> clips_;
  std::vector<std::thread> workers_;
};

}  // namespace app
