#pragma once
// The process-wide preferences the game reads and writes. The app or the runner
// opens the profile's store and installs it with Use(); until then (and in
// tests that install nothing) entries live in memory for the run.
#include <string>
#include <string_view>
#include <vector>

#include "prefs/PrefStore.h"

namespace rt {

class Prefs {
 public:
  // nullptr goes back to the in-memory store. The store must outlive its use.
  static void Use(PrefStore* store);
  static PrefStore& Store();
  // Empties the in-memory store (tests).
  static void ResetMemory();

  static int GetInt(std::string_view key, int def = 0) { return Store().GetInt(key, def); }
  static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
  static float GetFloat(std::string_view key, float def = 0.0f) { return Store().GetFloat(key, def); }
  static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
  static std::string GetString(std::string_view key, std::string_view def = {}) {
    return Store().GetString(key, def);
  }
  static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
  static bool HasKey(std::string_view key) { return Store().HasKey(key); }
  static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
  static void DeleteAll() { Store().DeleteAll(); }
  static void Flush() { Store().Flush(); }
  static std::vector<PrefEntry> All() { return Store().All(); }
};

}  // namespace rt
