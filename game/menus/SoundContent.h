#pragma once
// The sound list of content/sounds.json and the audio manager built from it.
#include <vector>

#include "menus/AudioManager.h"

namespace rt {
class ContentReader;
class SceneObject;
}  // namespace rt

namespace game {

struct SoundContent {
  std::vector<Sound> sounds;
  float musicDb = 0, sfxDb = 0, masterDb = 0;  // the volume panel's defaults
};

inline constexpr const char* kSoundsFile = "sounds.json";

SoundContent ParseSounds(const rt::ContentReader& root);
// Loaded from content; registers the clips' lengths with the audio service.
SoundContent LoadSounds();

// The surviving audio manager (a later duplicate removes itself).
rt::SceneObject* BuildAudioManager();

void RegisterSoundContent();

}  // namespace game
