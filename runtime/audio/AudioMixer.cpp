/*
 * Stores group volumes in decibels and hands the backend linear gains. Setting a volume,
 * resetting, or a change in the overall mute state recomputes the affected gains through
 * GroupGain, so the stored decibels stay untouched by muting.
 */
#include "audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "audio/Audio.h"

namespace rt {
namespace {

constexpr MixerGroup kGroups[] = {MixerGroup::Master, MixerGroup::Music, MixerGroup::SFX};

}  // namespace

AudioMixer& AudioMixer::Main() {
  static AudioMixer mixer;
  return mixer;
}

// The enum value doubles as the index into db_, with Master at 0.
int AudioMixer::Index(std::string_view name) const {
  MixerGroup g;
  return ParseMixerGroup(name, g) ? static_cast<int>(g) : -1;
}

float AudioMixer::DecibelsToLinear(float db) {
  if (db <= kSilentDb) return 0.0f;
  // 20 dB is a factor of ten: -20 gives 0.1, and 30 is capped to 20 and gives 10.
  return std::pow(10.0f, std::min(db, kMaxDb) / 20.0f);
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
  const int i = Index(name);
  if (i < 0) return false;
  if (std::isnan(decibels)) decibels = 0.0f;
  // The floor turns minus infinity into a finite -1000, which is still silent.
  db_[i] = std::clamp(decibels, -1000.0f, kMaxDb);
  // The master moves every group; a group only itself.
  AudioBackend& backend = Audio::Backend();
  for (MixerGroup g : kGroups)
    if (i == 0 || g == static_cast<MixerGroup>(i)) backend.SetGroupGain(g, GroupGain(g));
  return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& out) const {
  const int i = Index(name);
  if (i < 0) return false;
  out = db_[i];
  return true;
}

float AudioMixer::GetFloat(std::string_view name) const {
  float v = 0;
  return GetFloat(name, v) ? v : 0.0f;
}

bool AudioMixer::ClearFloat(std::string_view name) { return SetFloat(name, 0.0f); }

float AudioMixer::GroupDecibels(MixerGroup g) const { return db_[static_cast<int>(g)]; }

float AudioMixer::GroupGain(MixerGroup g) const {
  if (muted_) return 0.0f;
  const float master = DecibelsToLinear(db_[0]);
  if (g == MixerGroup::Master) return master;
  // Gains multiply: master and music both at -20 dB give 0.1 * 0.1 = 0.01.
  return master * DecibelsToLinear(db_[static_cast<int>(g)]);
}

void AudioMixer::SetMuted(Mute reason, bool muted) {
  const unsigned bit = static_cast<unsigned>(reason);
  const unsigned before = muted_;
  muted_ = muted ? (muted_ | bit) : (muted_ & ~bit);
  // Gains are pushed only when the first reason arrives or the last one leaves; a second reason
  // changes nothing audible.
  if ((before != 0) != (muted_ != 0)) PushGains();
}

void AudioMixer::PushGains() const {
  AudioBackend& backend = Audio::Backend();
  for (MixerGroup g : kGroups) backend.SetGroupGain(g, GroupGain(g));
}

void AudioMixer::Reset() {
  db_[0] = db_[1] = db_[2] = 0.0f;
  muted_ = 0;
  PushGains();
}

}  // namespace rt
