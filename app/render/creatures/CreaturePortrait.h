#pragma once
// A lion's card portrait: its own body, posed and lit, drawn on the CPU into
// an RGBA picture (head, mane and shoulders three-quarters from the front,
// on a warm savanna backdrop with rounded corners). Pure: no GL, so the
// portraits are painted once into the sprite atlas and tests can compare them.
#include <cstdint>
#include <vector>

#include "render/creatures/CreatureModel.h"

namespace app {

struct Portrait {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // straight alpha, rows top to bottom
};

Portrait RenderLionPortrait(const CreatureModel& lion, int width, int height);

}  // namespace app
