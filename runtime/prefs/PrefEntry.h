#pragma once
#include <string>

namespace rt {

// One stored preference: a key and a value of one of three types.
struct PrefEntry {
  enum Type { Int, Float, String };
  std::string key;
  Type type = Int;
  int i = 0;
  float f = 0.0f;
  std::string s;
};

const char* PrefTypeName(PrefEntry::Type type);

}  // namespace rt
