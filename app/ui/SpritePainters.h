#pragma once
// The painters behind the sprite atlas, one per sprite name.
#include <functional>
#include <string>
#include <vector>

#include "ui/Raster.h"

namespace app {

struct SpriteDef {
  std::string name;
  int width = 128, height = 128;
  float border = 0;  // nine-slice border, sprite pixels
  std::function<void(Raster&)> paint;
};

const std::vector<SpriteDef>& SpriteDefs();

}  // namespace app
