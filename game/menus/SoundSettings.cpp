#include "menus/SoundSettings.h"

#include "audio/AudioMixer.h"
#include "menus/AudioManager.h"
#include "prefs/Prefs.h"
#include "ui/Slider.h"

namespace game {

rt::AudioMixer& SoundSettings::Mixer() const { return MasterMixer ? *MasterMixer : rt::AudioMixer::Main(); }

void SoundSettings::OnEnable() {
  const VolumeLevels v = ApplySavedVolumes(Mixer(), {musicSliderValue, SFXSliderValue, MasterSliderValue});
  // Showing the panel only displays the saved levels; it writes nothing back.
  if (MusicSlider) MusicSlider->SetValueWithoutNotify(v.music);
  if (SFXSlider) SFXSlider->SetValueWithoutNotify(v.sfx);
  if (MasterSlider) MasterSlider->SetValueWithoutNotify(v.master);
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
