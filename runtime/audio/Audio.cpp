/*
 * Owns the one installed backend and sends voice starts and stops to it along with their trace
 * lines. The pointer is never empty, since a null backend fills in at first use, on Reset and when
 * SetBackend is given nothing.
 */
#include "audio/Audio.h"

#include <string>

#include "log/Log.h"
#include "loop/Engine.h"

namespace rt::Audio {
namespace {

// Advances the backend's clock once a frame, in unscaled time.
class AudioSystem : public System {
 public:
  void FrameUpdate(float, float unscaledDt) override { Backend().Update(unscaledDt); }
};

std::unique_ptr<AudioBackend>& Installed() {
  static std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
  return backend;
}

void EnsureSystem() {
  static AudioSystem* system = new AudioSystem();  // lives to process end, as the engine does
  Engine::Get().AddSystem(system);
}

void Trace(const char* verb, std::string_view clip) {
  // Sounds start in play: the line keeps its storage.
  thread_local std::string line;
  line.assign(verb);
  line += ' ';
  line += clip;
  Log::Line(LogKind::Sound, line);
}

}  // namespace

AudioBackend& Backend() { return *Installed(); }

void SetBackend(std::unique_ptr<AudioBackend> backend) {
  // Voices are stopped before the assignment below destroys their backend.
  if (Installed()) Installed()->StopAll();
  Installed() = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
  // The mixer holds the volumes, so a new backend must be given the current gains.
  AudioMixer& m = AudioMixer::Main();
  for (MixerGroup g : {MixerGroup::Master, MixerGroup::Music, MixerGroup::SFX})
    Installed()->SetGroupGain(g, m.GroupGain(g));
}

NullAudioBackend* Null() { return dynamic_cast<NullAudioBackend*>(Installed().get()); }

VoiceId StartVoice(const VoiceRequest& request) {
  EnsureSystem();
  // Traced before the backend is asked, so the line appears even if Play returns 0.
  Trace("play", request.clip);
  return Backend().Play(request);
}

void StopVoice(VoiceId voice, std::string_view clip, bool log) {
  if (log) Trace("stop", clip);
  if (voice) Backend().Stop(voice);
}

void Reset() {
  // Replaced before the mixer's reset, which pushes its gains to whichever backend is installed.
  Installed() = std::make_unique<NullAudioBackend>();
  AudioMixer::Main().Reset();
  AudioClip::ClearRegistry();
}

}  // namespace rt::Audio
