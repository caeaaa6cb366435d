#include <algorithm>

#include "audio/AudioBackend.h"
#include "audio/AudioClip.h"

namespace rt {

VoiceId NullAudioBackend::Play(const VoiceRequest& r) {
  const VoiceId id = nextId_++;
  const float pitch = r.pitch > 0.01f ? r.pitch : 0.01f;
  const double ends = r.loop ? -1.0 : now_ + static_cast<double>(AudioClip::LengthOf(r.clip) / pitch);
  voices_.push_back({id, std::string(r.clip), r.group, r.loop, ends});
  records_.push_back({true, std::string(r.clip), r.volume, r.pitch, r.loop, r.group, now_});
  return id;
}

void NullAudioBackend::Stop(VoiceId voice) {
  auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
  if (it == voices_.end()) return;
  records_.push_back({false, it->clip, 0, 1, it->loop, it->group, now_});
  voices_.erase(it);
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
  return std::any_of(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
}

void NullAudioBackend::SetGroupGain(MixerGroup group, float gain) { gains_[static_cast<int>(group)] = gain; }

void NullAudioBackend::Update(float unscaledDt) {
  now_ += static_cast<double>(unscaledDt);
  std::erase_if(voices_, [this](const Voice& v) { return !v.loop && v.endsAt <= now_ + 1e-9; });
}

void NullAudioBackend::StopAll() {
  for (const Voice& v : voices_) records_.push_back({false, v.clip, 0, 1, v.loop, v.group, now_});
  voices_.clear();
}

std::vector<std::string> NullAudioBackend::Playing() const {
  std::vector<std::string> out;
  for (const Voice& v : voices_) out.push_back(v.clip);
  return out;
}

}  // namespace rt
