#include "profile/ContentCache.h"

namespace game {

namespace {
int generation = 0;
}

int ProfileContentGeneration() { return generation; }
void ReloadProfileContent() { ++generation; }

}  // namespace game
