/*
 * Plays one tracked voice per source, plus one-shots whose ids are not kept. The handle in voice_
 * is 0 when there is nothing to stop, and it may outlast a sound that ended by itself, so
 * isPlaying asks the backend.
 */
#include "audio/AudioSource.h"

#include <algorithm>

#include "audio/Audio.h"

namespace rt {

void AudioSource::Play() {
  if (clip.empty() || !isActiveAndEnabled()) return;
  // Restarting cuts the old voice without a separate stop line.
  if (voice_) Audio::StopVoice(voice_, clip, false);
  VoiceRequest r;
  r.clip = clip;
  r.volume = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  r.pitch = pitch;
  r.loop = loop;
  r.group = mixerGroup;
  voice_ = Audio::StartVoice(r);
}

void AudioSource::Stop() {
  if (clip.empty() && !voice_) return;
  Audio::StopVoice(voice_, clip);
  voice_ = 0;
}

void AudioSource::PlayOneShot(std::string_view clipName, float volumeScale) {
  if (clipName.empty() || !isActiveAndEnabled()) return;
  VoiceRequest r;
  r.clip = clipName;
  // The product is clamped, not each factor: 0.5 * 3 gives 1.
  r.volume = mute ? 0.0f : std::clamp(volume * volumeScale, 0.0f, 1.0f);
  r.pitch = pitch;
  r.loop = false;
  r.group = mixerGroup;
  Audio::StartVoice(r);
}

bool AudioSource::isPlaying() const { return voice_ && Audio::Backend().IsPlaying(voice_); }

void AudioSource::OnEnable() {
  // playOnAwake applies to the first enabling only; switching the source off and on does not
  // replay it.
  if (awoken_) return;
  awoken_ = true;
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  // A switched-off source falls silent; only a sound still playing is traced.
  if (!voice_) return;
  // isPlaying is evaluated before the call stops the voice.
  Audio::StopVoice(voice_, clip, isPlaying());
  voice_ = 0;
}

// If OnDisable already ran, voice_ is 0 and this does nothing.
void AudioSource::OnDestroy() { OnDisable(); }

void AudioSource::Describe(Json& out) const {
  out["clip"] = clip;
  out["volume"] = volume;
  out["pitch"] = pitch;
  out["loop"] = loop;
  out["mixerGroup"] = MixerGroupName(mixerGroup);
  out["isPlaying"] = isPlaying();
}

}  // namespace rt
