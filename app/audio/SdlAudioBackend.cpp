/*
 * Play requests arrive on the game's side, are turned into cached clips by name, and are handed to
 * the mixer, which SDL's audio thread drains through Callback. The device lock guards the mixer; a
 * clip's own ready flag guards its samples. Clips are made before the lock is taken, so synthesis
 * does not hold up the callback.
 */
#include "audio/SdlAudioBackend.h"

#include <SDL.h>

namespace app {

namespace {
constexpr int kRate = 44100;

// While held, SDL does not run the callback, so the mixer can be changed. With device 0 it does
// nothing.
class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID d) : d_(d) {
    if (d_) SDL_LockAudioDevice(d_);
  }
  ~DeviceLock() {
    if (d_) SDL_UnlockAudioDevice(d_);
  }

 private:
  SDL_AudioDeviceID d_;
};
}  // namespace

SdlAudioBackend::SdlAudioBackend() : mixer_(kRate) {}

SdlAudioBackend::~SdlAudioBackend() {
  // Closing first ends the callbacks that use mixer_. The threads must then be joined, since
  // destroying a joinable std::thread terminates the program.
  if (device_) SDL_CloseAudioDevice(device_);
  for (std::thread& t : workers_) t.join();
}

bool SdlAudioBackend::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no audio: ") + SDL_GetError();
    return false;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlAudioBackend::Callback;
  want.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device_) {
    error = std::string("no audio device: ") + SDL_GetError();
    return false;
  }
  // SDL opens devices paused; callbacks start here.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioBackend::Callback(void* self, unsigned char* stream, int len) {
  auto* me = static_cast<SdlAudioBackend*>(self);
  // len is in bytes and a stereo float frame takes 8, so 8192 bytes are 1024 frames.
  me->mixer_.Mix(reinterpret_cast<float*>(stream), len / static_cast<int>(sizeof(float) * 2));
}

std::shared_ptr<MixClip> SdlAudioBackend::ClipFor(const std::string& name) {
  auto it = clips_.find(name);
  if (it != clips_.end()) return it->second;
  auto clip = std::make_shared<MixClip>();
  // Stored before synthesis, so a repeated request shares this clip even while its music is still
  // being made.
  clips_.emplace(name, clip);
  SoundKind kind = ClassifySound(name);
  if (kind == SoundKind::MenuMusic || kind == SoundKind::GameMusic) {
    // Long loops are made off the frame thread; the voice starts when ready.
    workers_.emplace_back([clip, name] {
      clip->data = Synthesize(name, kRate);
      // Must follow the write to data: it publishes the samples to the mixer.
      clip->ready.store(true, std::memory_order_release);
    });
  } else {
    clip->data = Synthesize(name, kRate);
    clip->ready.store(true, std::memory_order_release);
  }
  return clip;
}

void SdlAudioBackend::Prepare(const std::vector<std::string>& clips) {
  for (const std::string& c : clips) ClipFor(c);
}

rt::VoiceId SdlAudioBackend::Play(const rt::VoiceRequest& r) {
  auto clip = ClipFor(std::string(r.clip));
  DeviceLock lock(device_);
  return mixer_.Play(std::move(clip), r.volume, r.pitch, r.loop, r.group);
}

void SdlAudioBackend::Stop(rt::VoiceId voice) {
  DeviceLock lock(device_);
  mixer_.Stop(voice);
}

bool SdlAudioBackend::IsPlaying(rt::VoiceId voice) const {
  DeviceLock lock(device_);
  return mixer_.IsPlaying(voice);
}

void SdlAudioBackend::SetGroupGain(rt::MixerGroup group, float gain) {
  DeviceLock lock(device_);
  mixer_.SetGroupGain(group, gain);
}

void SdlAudioBackend::StopAll() {
  DeviceLock lock(device_);
  mixer_.StopAll();
}

}  // namespace app
