/*
 * Plays no sound: it tracks voices with computed end times against a clock that Update advances,
 * and logs starts and explicit stops in a bounded ring of records. Voices that run out in Update
 * leave without a stop record, unlike those ended by Stop or StopAll.
 */
#include <algorithm>

#include "audio/AudioBackend.h"
#include "audio/AudioClip.h"

namespace rt {

void NullAudioBackend::Remember(bool play, std::string_view clip, float volume, float pitch, bool loop,
                                MixerGroup group) {
  if (records_.size() < kMaxRecords) {
    records_.push_back({play, std::string(clip), volume, pitch, loop, group, now_});
    return;
  }
  // Full: overwrite the oldest in place (its text keeps its storage).
  Record& r = records_[next_];
  r.play = play;
  r.clip.assign(clip);
  r.volume = volume;
  r.pitch = pitch;
  r.loop = loop;
  r.group = group;
  r.time = now_;
  next_ = (next_ + 1) % kMaxRecords;
}

std::vector<NullAudioBackend::Record> NullAudioBackend::records() const {
  std::vector<Record> out;
  out.reserve(records_.size());
  // next_ moves only once the ring is full and then marks the oldest entry, so this walk runs
  // oldest first: with 4 slots and next_ at 1 it reads 1, 2, 3, 0.
  for (std::size_t i = 0; i < records_.size(); ++i) out.push_back(records_[(next_ + i) % records_.size()]);
  return out;
}

void NullAudioBackend::ClearRecords() {
  records_.clear();
  // A stale next_ would rotate the order of records() while the log refills.
  next_ = 0;
}

VoiceId NullAudioBackend::Play(const VoiceRequest& r) {
  const VoiceId id = nextId_++;
  // Zero and negative pitches count as 0.01, which keeps the division finite. A clip of length 3
  // at pitch 2 ends 1.5 after now_; the record keeps the pitch as requested.
  const float pitch = r.pitch > 0.01f ? r.pitch : 0.01f;
  const double ends = r.loop ? -1.0 : now_ + static_cast<double>(AudioClip::LengthOf(r.clip) / pitch);
  voices_.push_back({id, std::string(r.clip), r.group, r.loop, ends});
  Remember(true, r.clip, r.volume, r.pitch, r.loop, r.group);
  return id;
}

void NullAudioBackend::Stop(VoiceId voice) {
  auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
  if (it == voices_.end()) return;
  // Logged before the erase, which invalidates the iterator.
  Remember(false, it->clip, 0, 1, it->loop, it->group);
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
  for (const Voice& v : voices_) Remember(false, v.clip, 0, 1, v.loop, v.group);
  voices_.clear();
}

std::vector<std::string> NullAudioBackend::Playing() const {
  std::vector<std::string> out;
  for (const Voice& v : voices_) out.push_back(v.clip);
  return out;
}

}  // namespace rt
