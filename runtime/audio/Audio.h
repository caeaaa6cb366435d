#pragma once
// The audio service: the installed backend and the trace of what plays.
#include <memory>
#include <string_view>

#include "audio/AudioBackend.h"
#include "audio/AudioClip.h"
#include "audio/AudioMixer.h"
#include "audio/AudioSource.h"

namespace rt::Audio {

// The null backend is installed until the client sets its own.
AudioBackend& Backend();
void SetBackend(std::unique_ptr<AudioBackend> backend);
// The installed backend if it is the null one (tests, runner), else null.
NullAudioBackend* Null();

// Start and stop through the backend, with the trace lines. Used by
// AudioSource; game code plays sounds through sources.
VoiceId StartVoice(const VoiceRequest& request);
void StopVoice(VoiceId voice, std::string_view clip, bool log = true);

// Back to a fresh null backend, 0 dB everywhere, no clips (tests).
void Reset();

}  // namespace rt::Audio
