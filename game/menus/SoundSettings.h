#pragma once
// The volume panel: music, effects and master levels on the mixer, kept in
// the profile ("MusicValue", "SFXValue", "MasterValue").
#include "core/Component.h"
#include "core/Object.h"

namespace rt {
class AudioMixer;
class Slider;
}  // namespace rt

namespace game {

class SoundSettings : public rt::Behaviour {
 public:
  rt::AudioMixer* MasterMixer = nullptr;  // the main mixer when left empty
  rt::Ref<rt::Slider> MusicSlider, SFXSlider, MasterSlider;
  float musicSliderValue = 0, SFXSliderValue = 0, MasterSliderValue = 0;

  void SetMusicVol(float musicLvl);
  void SetSFXVol(float sfxLvl);
  void SetMasterVol(float masterLvl);
  void UpdateValues();

  // Each time the panel is shown: saved levels onto the sliders and the mixer.
  void OnEnable() override;
  void Describe(rt::Json& out) const override;

 private:
  rt::AudioMixer& Mixer() const;
};

}  // namespace game
