#pragma once
// Tuning of the ambient life (content/ambient.json): the rabbits' actions
// with their weights and durations, how many rabbits keep the lion company,
// the coin bags a level starts with, and the hunt marker's hide range.
#include <vector>

#include "wildlife/RabbitController.h"

namespace rt {
class ContentReader;
}

namespace game {

struct AmbientData {
  std::vector<RabbitController::_animation> rabbitActions;
  int rabbitsAroundPlayer = 5;
  int initialCoinBags = 6;
  float markHideRange = 4;
  bool swarmToggleStartsOn = false;

  static const AmbientData& Get();
  // Get(), or the defaults (with an error line) when the content is bad.
  static const AmbientData& GetOrDefault();
  static AmbientData Parse(const rt::ContentReader& root);
};

void RegisterAmbientValidator();

}  // namespace game
