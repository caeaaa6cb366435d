/*
 * Builds and uploads a creature body the first time its key is asked for, then hands back the
 * stored asset afterwards.
 */
#include "render/creatures/CreatureCache.h"

namespace app {

const CreatureAsset& CreatureCache::Get(const CreatureShape& shape) {
  std::string key = shape.Key();
  auto it = assets_.find(key);
  if (it != assets_.end()) return *it->second;
  auto asset = std::make_unique<CreatureAsset>();
  asset->model = BuildCreature(shape);
  asset->mesh.Upload(asset->model.mesh);
  return *assets_.emplace(std::move(key), std::move(asset)).first->second;
}

}  // namespace app
