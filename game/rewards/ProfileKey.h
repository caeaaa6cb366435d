#pragma once
// A profile key made of a fixed prefix, a stem and a fixed suffix
// ("Achievement" + stem + "StarCount"), built again only when the stem
// changes: kills and hunts in play read and write these keys.
#include <string>

namespace game {

class ProfileKey {
 public:
  ProfileKey(const char* prefix, const char* suffix) : prefix_(prefix), suffix_(suffix) {}

  const std::string& For(const std::string& stem) const {
    if (key_.empty() || stem_ != stem) {
      stem_ = stem;
      key_.assign(prefix_).append(stem).append(suffix_);
    }
    return key_;
  }

 private:
  const char* prefix_;
  const char* suffix_;
  mutable std::string stem_, key_;
};

}  // namespace game
