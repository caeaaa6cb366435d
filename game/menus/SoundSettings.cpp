#include "menus/SoundSettings.h"

#include "audio/AudioMixer.h"
#include "prefs/Prefs.h"
#include "ui/Slider.h"

namespace game {

rt::AudioMixer& SoundSettings::Mixer() const { return MasterMixer ? *MasterMixer : rt::AudioMixer::Main(); }

void SoundSettings::OnEnable() {
  const float music = rt::Prefs::GetFloat("MusicValue", musicSliderValue);
  const float sfx = rt::Prefs::GetFloat("SFXValue", SFXSliderValue);
  const float master = rt::Prefs::GetFloat("MasterValue", MasterSliderValue);
  // Showing the panel only displays the saved levels; it writes nothing back.
  if (MusicSlider) MusicSlider->SetValueWithoutNotify(music);
  if (SFXSlider) SFXSlider->SetValueWithoutNotify(sfx);
  if (MasterSlider) MasterSlider->SetValueWithoutNotify(master);
  Mixer().SetFloat("Music", music);
  Mixer().SetFloat("SFX", sfx);
  Mixer().SetFloat("Master", master);
}

void SoundSettings::SetMusicVol(float musicLvl) {
  Mixer().SetFloat("Music", musicLvl);
  musicSliderValue = musicLvl;
  rt::Prefs::SetFloat("MusicValue", musicLvl);
}

void SoundSettings::SetSFXVol(float sfxLvl) {
  Mixer().SetFloat("SFX", sfxLvl);
  SFXSliderValue = sfxLvl;
  rt::Prefs::SetFloat("SFXValue", sfxLvl);
}

void SoundSettings::SetMasterVol(float masterLvl) {
  Mixer().SetFloat("Master", masterLvl);
  MasterSliderValue = masterLvl;
  rt::Prefs::SetFloat("MasterValue", masterLvl);
}

void SoundSettings::UpdateValues() {
  rt::Prefs::SetFloat("MusicValue", musicSliderValue);
  rt::Prefs::SetFloat("SFXValue", SFXSliderValue);
  rt::Prefs::SetFloat("MasterValue", MasterSliderValue);
}

void SoundSettings::Describe(rt::Json& out) const {
  out["musicSliderValue"] = musicSliderValue;
  out["SFXSliderValue"] = SFXSliderValue;
  out["MasterSliderValue"] = MasterSliderValue;
}

}  // namespace game
