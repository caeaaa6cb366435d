/*
 * Plays named sounds through one manager that outlives scene loads. The first manager claims
 * `instance` in OnCreate, builds an audio source per listed sound and applies the saved volumes in
 * OnBegin. The free functions at the end forward to that manager, so callers need no reference to
 * it.
 */
#include "menus/AudioManager.h"

#include "audio/AudioMixer.h"
#include "audio/AudioSource.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "prefs/Prefs.h"

namespace game {

AudioManager* AudioManager::instance = nullptr;

VolumeLevels ApplySavedVolumes(rt::AudioMixer& mixer, VolumeLevels defaults) {
  // The values are positional: music, sfx, master, in the order VolumeLevels declares them.
  const VolumeLevels v{rt::Prefs::GetFloat("MusicValue", defaults.music), rt::Prefs::GetFloat("SFXValue", defaults.sfx),
                       rt::Prefs::GetFloat("MasterValue", defaults.master)};
  mixer.SetFloat("Music", v.music);
  mixer.SetFloat("SFX", v.sfx);
  mixer.SetFloat("Master", v.master);
  return v;
}

void AudioManager::OnCreate() {
  if (instance && instance != this) {
    // Another scene brought a second manager: sounds must never double.
    rt::Destroy(&gameObject());
    return;
  }
  instance = this;
  rt::DontDestroyOnLoad(&gameObject());
}

void AudioManager::OnDestroy() {
  // A duplicate being destroyed must not clear the pointer to the manager that stays.
  if (instance == this) instance = nullptr;
}

void AudioManager::OnBegin() {
  if (instance != this) return;
  MakeSources();
  // A player who turned the music down hears it that way from the start, not
  // only once the settings panel has been opened.
  ApplySavedVolumes(rt::AudioMixer::Main(), defaultVolumes);
}

void AudioManager::MakeSources() {
  // Both OnBegin and an early PlaySound come here, and the flag keeps the second call from
  // doubling the children. Sounds added to the list later get no source and stay silent.
  if (sourcesMade_) return;
  sourcesMade_ = true;
  for (size_t i = 0; i < sounds.size(); ++i) {
    Sound& s = sounds[i];
    // The index keeps child names distinct even when two sounds share a name.
    auto* child = rt::SceneObject::Create("Sound_" + std::to_string(i) + "_" + s.name, &gameObject());
    auto* src = child->AddComponent<rt::AudioSource>();
    src->clip = s.clip;
    src->mixerGroup = s.mixer;
    src->loop = s.loop;
    s.source = src;
  }
}

Sound* AudioManager::Find(std::string_view name) {
  for (auto& s : sounds)
    if (s.name == name) return &s;
  return nullptr;
}

void AudioManager::PlaySound(std::string_view name) {
  // A sound asked for before the first frame (the level start) still plays.
  if (instance == this) MakeSources();
  Sound* s = Find(name);
  if (!s || !s->source) return;
  // Volume and pitch are copied at each play, so edits to the Sound count from its next play;
  // clip, group and loop are fixed when the source is made.
  s->source->volume = s->volume;
  s->source->pitch = s->pitch;
  s->source->Play();
}

void AudioManager::StopSound(std::string_view name) {
  // No sources are made here, since a sound without one cannot be playing.
  Sound* s = Find(name);
  if (!s || !s->source) return;
  s->source->Stop();
}

void AudioManager::Describe(rt::Json& out) const {
  rt::Json list = rt::Json::array();
  for (auto& s : sounds) {
    rt::Json e;
    e["name"] = s.name;
    e["clip"] = s.clip;
    e["mixer"] = rt::MixerGroupName(s.mixer);
    e["playing"] = s.source && s.source->isPlaying();
    list.push_back(std::move(e));
  }
  out["sounds"] = std::move(list);
}

void PlaySound(std::string_view name) {
  if (AudioManager::instance) AudioManager::instance->PlaySound(name);
}

void StopSound(std::string_view name) {
  if (AudioManager::instance) AudioManager::instance->StopSound(name);
}

}  // namespace game
