#include "prefs/Prefs.h"

namespace rt {
namespace {

PrefStore*& Current() {
  static PrefStore* current = nullptr;
  return current;
}

PrefStore& Memory() {
  static PrefStore memory;  // opens itself in memory on the first write
  return memory;
}

}  // namespace

void Prefs::Use(PrefStore* store) { Current() = store; }

PrefStore& Prefs::Store() { return Current() ? *Current() : Memory(); }

void Prefs::ResetMemory() { Memory().Close(); }

}  // namespace rt
