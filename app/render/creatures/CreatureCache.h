#pragma once
// Built creature bodies on the GPU, one per distinct look.
#include <memory>
#include <string>
#include <unordered_map>

#include "render/creatures/CreatureModel.h"
#include "render/gl/GpuMesh.h"

namespace app {

struct CreatureAsset {
  CreatureModel model;
  GpuMesh mesh;
};

class CreatureCache {
 public:
  const CreatureAsset& Get(const CreatureShape& shape);
  size_t size() const { return assets_.size(); }

 private:
  std::unordered_map<std::string, std::unique_ptr<CreatureAsset>> assets_;
};

}  // namespace app
