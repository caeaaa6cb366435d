/*
 * Reads the sound list and mixer levels and builds the audio manager from them. ParseSounds only
 * checks and converts, so the validator can run it without registering a clip; LoadSounds adds the
 * clip registration, and BuildAudioManager hands the result to a new AudioManager.
 */
#include "menus/SoundContent.h"

#include <set>
#include <utility>

#include "audio/AudioClip.h"
#include "content/Content.h"
#include "content/ContentReader.h"
#include "core/SceneObject.h"

namespace game {

SoundContent ParseSounds(const rt::ContentReader& root) {
  root.OnlyFields({"//", "sounds", "settings"});
  SoundContent c;
  std::set<std::string> names;
  for (const auto& s : root.Array("sounds", 1)) {
    s.OnlyFields({"name", "clip", "mixer", "volume", "pitch", "loop", "length"});
    Sound snd;
    snd.name = s.Name("name");
    // insert reports false for a name already in the set, so a second sound of that name is
    // refused.
    if (!names.insert(snd.name).second) s.Fail("name", "a second sound named \"" + snd.name + "\"");
    snd.clip = s.OptString("clip", snd.name);
    // Enum gives the position in the list, so the order of the two names matters: 0 is Music.
    snd.mixer = s.Enum("mixer", {"Music", "SFX"}) == 0 ? rt::MixerGroup::Music : rt::MixerGroup::SFX;
    snd.volume = s.OptFloat("volume", 0.7f, 0, 1);
    snd.pitch = s.OptFloat("pitch", 1, 0.1f, 3);
    snd.loop = s.OptBool("loop", false);
    (void)s.OptFloat("length", rt::AudioClip::kDefaultLength, 0.01f, 3600);
    c.sounds.push_back(std::move(snd));
  }
  if (root.Has("settings")) {
    const auto st = root.Child("settings");
    st.OnlyFields({"musicDb", "sfxDb", "masterDb"});
    c.musicDb = st.OptFloat("musicDb", 0, -80, 20);
    c.sfxDb = st.OptFloat("sfxDb", 0, -80, 20);
    c.masterDb = st.OptFloat("masterDb", 0, -80, 20);
  }
  return c;
}

SoundContent LoadSounds() {
  const rt::ContentReader root = rt::Content::Read(kSoundsFile);
  SoundContent c = ParseSounds(root);
  // A second pass is needed because Sound does not keep the length. The clip falls back to the
  // sound's name exactly as in ParseSounds; the two must agree, or a length would be registered
  // under a different clip.
  for (const auto& s : root.Array("sounds"))
    rt::AudioClip::Register(s.OptString("clip", s.String("name")), s.OptFloat("length", rt::AudioClip::kDefaultLength));
  return c;
}

rt::SceneObject* BuildAudioManager() {
  auto* o = rt::SceneObject::Create("AudioManager");
  auto* am = o->AddComponent<AudioManager>();
  SoundContent c = LoadSounds();
  // Only the list is moved out of c, so its three levels can still be read on the next line.
  am->sounds = std::move(c.sounds);
  am->defaultVolumes = {c.musicDb, c.sfxDb, c.masterDb};
  return o;
}

void RegisterSoundContent() {
  rt::Content::RegisterValidator(kSoundsFile, [](rt::ContentReader& r) { (void)ParseSounds(r); });
}

}  // namespace game
