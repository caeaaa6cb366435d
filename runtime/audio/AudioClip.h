#pragma once
// Clips are names; the client synthesizes their sound in code. A clip's
// length tells a backend without sound when a one-shot voice is over.
#include <string>
#include <string_view>

namespace rt {

struct AudioClip {
  std::string name;
  float length = 1.0f;  // seconds at pitch 1

  static constexpr float kDefaultLength = 1.0f;
  // Registers or updates a clip.
  static void Register(std::string name, float length);
  // The registered length, or kDefaultLength for an unknown name.
  static float LengthOf(std::string_view name);
  static bool Exists(std::string_view name);
  static void ClearRegistry();
};

}  // namespace rt
