#pragma once
// Every piece of music and interface sound, by name, on one manager that
// survives scene loads. Any component plays or stops a sound by its name.
#include <string>
#include <string_view>
#include <vector>

#include "audio/AudioTypes.h"
#include "core/Component.h"
#include "core/Object.h"

namespace rt {
class AudioMixer;
class AudioSource;
}

namespace game {

struct Sound {
  std::string name;
  std::string clip;
  rt::MixerGroup mixer = rt::MixerGroup::SFX;
  float volume = 0.7f;
  float pitch = 1.0f;
  bool loop = false;
  rt::Ref<rt::AudioSource> source;  // made when the manager starts
};

// Music, effects and master levels as the volume panel sets them.
struct VolumeLevels {
  float music = 0, sfx = 0, master = 0;
};

// The saved levels ("MusicValue", "SFXValue", "MasterValue"; `defaults` for
// any never saved) onto the mixer's "Music", "SFX" and "Master"; returns them.
VolumeLevels ApplySavedVolumes(rt::AudioMixer& mixer, VolumeLevels defaults);

class AudioManager : public rt::Behaviour {
 public:
  static AudioManager* instance;
  std::vector<Sound> sounds;
  // The volume panel's levels, used until the player has saved others.
  VolumeLevels defaultVolumes;

  // The first sound of that name; unknown names do nothing.
  void PlaySound(std::string_view name);
  void StopSound(std::string_view name);

  void OnCreate() override;
  void OnBegin() override;
  void OnDestroy() override;
  void Describe(rt::Json& out) const override;

 private:
  Sound* Find(std::string_view name);
  void MakeSources();
  bool sourcesMade_ = false;
};

// Through the manager when there is one; silent otherwise.
void PlaySound(std::string_view name);
void StopSound(std::string_view name);

}  // namespace game
