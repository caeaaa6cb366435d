#include "CareerLevel.h"

#include "Bridge.h"
#include "log/Log.h"

namespace sim {

std::function<void(int)> CareerLevelSetter;

namespace bridge {

void SetCareerLevel(int level) {
  if (CareerLevelSetter) {
    CareerLevelSetter(level);
    return;
  }
  rt::Log::Warn("--career " + std::to_string(level) + ": the game offers no career level to set");
}

}  // namespace bridge
}  // namespace sim
