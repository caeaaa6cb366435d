/*
 * A process-wide list of clip names and lengths, searched linearly and holding each name once.
 */
#include "audio/AudioClip.h"

#include <vector>

namespace rt {
namespace {

std::vector<AudioClip>& Clips() {
  static std::vector<AudioClip> clips;
  return clips;
}

// The pointer is good only until the list next grows or is cleared.
AudioClip* Find(std::string_view name) {
  for (AudioClip& c : Clips())
    if (c.name == name) return &c;
  return nullptr;
}

}  // namespace

void AudioClip::Register(std::string name, float length) {
  // The negated test also catches NaN, which a plain length <= 0 would let through.
  if (!(length > 0)) length = kDefaultLength;
  if (AudioClip* c = Find(name)) {
    c->length = length;
    return;
  }
  Clips().push_back({std::move(name), length});
}

float AudioClip::LengthOf(std::string_view name) {
  const AudioClip* c = Find(name);
  return c ? c->length : kDefaultLength;
}

bool AudioClip::Exists(std::string_view name) { return Find(name) != nullptr; }
void AudioClip::ClearRegistry() { Clips().clear(); }

}  // namespace rt
