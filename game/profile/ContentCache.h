#pragma once
// Parsed content assets kept for the run: parsed on first use and again when
// the content root changes or the content is reloaded (tests). Bad content is
// logged and read as an empty asset; `savanna-sim --check-content` reports it
// properly before the game starts.
#include <memory>
#include <string>
#include <string_view>

#include "content/Content.h"
#include "log/Log.h"

namespace game {

// Bumped by ReloadProfileContent().
int ProfileContentGeneration();
// Drops every parsed asset of the profile, rewards and cards (tests).
void ReloadProfileContent();

template <class T>
T& CachedAsset(std::string_view name, T (*parse)(const rt::ContentReader&)) {
  struct Slot {
    std::string root;
    int generation = -1;
    std::unique_ptr<T> value;
  };
  static Slot slot;
  const std::string& root = rt::Content::Root();
  if (!slot.value || slot.root != root || slot.generation != ProfileContentGeneration()) {
    slot.root = root;
    slot.generation = ProfileContentGeneration();
    try {
      slot.value = std::make_unique<T>(parse(rt::Content::Read(name)));
    } catch (const std::exception& e) {
      rt::Log::Error(e.what());
      slot.value = std::make_unique<T>();
    }
  }
  return *slot.value;
}

}  // namespace game
