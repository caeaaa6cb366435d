/*
 * Maps mixer groups to names and back; parsing compares exact, case-sensitive text from the same
 * switch and leaves out untouched on failure.
 */
#include "audio/AudioTypes.h"

namespace rt {

const char* MixerGroupName(MixerGroup g) {
  switch (g) {
    case MixerGroup::Master: return "Master";
    case MixerGroup::Music: return "Music";
    case MixerGroup::SFX: return "SFX";
  }
  return "?";
}

bool ParseMixerGroup(std::string_view name, MixerGroup& out) {
  for (MixerGroup g : {MixerGroup::Master, MixerGroup::Music, MixerGroup::SFX})
    if (name == MixerGroupName(g)) {
      out = g;
      return true;
    }
  return false;
}

}  // namespace rt
