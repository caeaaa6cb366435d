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

class AudioManager : public rt::Behaviour {
 public:
  static AudioManager* instance;
  std::vector<Sound> sounds;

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
