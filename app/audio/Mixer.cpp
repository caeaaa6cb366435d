/*
 * Play fills one of a fixed set of voice slots, and Mix walks them for each block, resampling the
 * clips by linear interpolation and adding them equally to left and right. Id 0 marks a free slot,
 * so resetting a slot to a default Voice is what stops it. Ids count up from 1, so the lowest is
 * the oldest voice. Nothing here locks; the caller must keep threads apart.
 */
#include "audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace app {

rt::VoiceId Mixer::Play(std::shared_ptr<const MixClip> clip, float volume, float pitch, bool loop,
                        rt::MixerGroup group) {
  if (!clip) return 0;
  // A free slot, else the oldest one-shot gives way.
  Voice* slot = nullptr;
  for (Voice& v : voices_)
    if (!v.id) { slot = &v; break; }
  if (!slot) {
    for (Voice& v : voices_)
      if (!v.loop && (!slot || v.id < slot->id)) slot = &v;
  }
  // Loops are never evicted, so with every slot looping the new sound is dropped.
  if (!slot) return 0;
  *slot = Voice{};
  slot->id = next_++;
  slot->clip = std::move(clip);
  slot->volume = std::clamp(volume, 0.0f, 1.0f);
  // Source samples per output frame: a 22050 Hz clip at pitch 1 into 44100 Hz steps 0.5.
  slot->step = std::max(0.05f, pitch) * static_cast<double>(slot->clip->data.sampleRate) / rate_;
  slot->loop = loop;
  slot->group = group;
  return slot->id;
}

void Mixer::Stop(rt::VoiceId id) {
  for (Voice& v : voices_)
    if (v.id == id) v = Voice{};
}

void Mixer::StopAll() {
  for (Voice& v : voices_) v = Voice{};
}

bool Mixer::IsPlaying(rt::VoiceId id) const {
  if (!id) return false;
  for (const Voice& v : voices_)
    if (v.id == id) return true;
  return false;
}

int Mixer::activeVoices() const {
  int n = 0;
  for (const Voice& v : voices_) n += v.id ? 1 : 0;
  return n;
}

void Mixer::SetGroupGain(rt::MixerGroup group, float gain) { gain_[static_cast<int>(group)] = std::max(0.0f, gain); }

void Mixer::Mix(float* out, int frames) {
  std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
  for (Voice& v : voices_) {
    if (!v.id) continue;
    // The acquire pairs with the release made after synthesis, so the samples are complete once
    // ready reads true.
    if (!v.clip->ready.load(std::memory_order_acquire)) continue;
    const std::vector<float>& s = v.clip->data.samples;
    const size_t n = s.size();
    if (n == 0) { v = Voice{}; continue; }
    // The group gain glides over the block so volume changes do not click.
    float target = v.volume * gain_[static_cast<int>(v.group)];
    // A new voice starts at its target gain instead of gliding.
    if (v.gain < 0) v.gain = target;
    const float g0 = v.gain, dg = (target - g0) / static_cast<float>(std::max(frames, 1));
    for (int f = 0; f < frames; ++f) {
      if (v.pos >= static_cast<double>(n)) {
        if (!v.loop) { v = Voice{}; break; }
        v.pos = std::fmod(v.pos, static_cast<double>(n));
      }
      size_t i = static_cast<size_t>(v.pos);
      float frac = static_cast<float>(v.pos - static_cast<double>(i));
      float a = s[i], b = (i + 1 < n) ? s[i + 1] : (v.loop ? s[0] : 0.0f);
      float x = (a + (b - a) * frac) * (g0 + dg * static_cast<float>(f));
      out[f * 2] += x;
      out[f * 2 + 1] += x;
      v.pos += v.step;
    }
    // A voice that ended above was reset; its gain must stay -1 for the next user.
    if (v.id) v.gain = target;
  }
  // Soft limit: loud moments saturate gently instead of clipping.
  for (int i = 0; i < frames * 2; ++i) {
    float x = out[i];
    // An input of 1 gives about 0.81; the curve reaches 1 near 1.33, and the clamp holds anything
    // louder.
    out[i] = x / (1.0f + std::fabs(x) * 0.35f) * 1.1f;
    out[i] = std::clamp(out[i], -1.0f, 1.0f);
  }
}

}  // namespace app
