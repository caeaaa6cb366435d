#pragma once
// The lion roster (content/roster.json): ten lions in reward-kind order, the
// two lion templates and the colour schemes behind the material names.
#include <string>
#include <vector>

#include "math/Vec.h"
#include "profile/PlayerData.h"

namespace rt {
class ContentReader;
}

namespace game {

// What sets one roster lion apart beyond its coat colours (a coat material's
// optional "lion" block): the mane's colours and size, the eyes, the body's
// size and the markings.
struct LionFeatures {
  rt::Color mane{}, maneTips{}, eyes{};
  float maneSize = 1.0f;   // 0 (none) .. 2
  float bodyScale = 1.0f;  // 0.8 .. 1.25
  std::vector<std::string> markings;  // names of kLionMarkings
};
inline constexpr const char* kLionMarkings[] = {"Scar", "Brow", "Blaze", "Stripes", "Rosettes", "Socks", "Saddle"};

struct LionMaterial {
  std::string Name;
  rt::Color primary{}, secondary{}, accent{};
  bool hasFeatures = false;
  LionFeatures features;
};

class PlayerDataScript {
 public:
  std::vector<PlayerData> Players;
  std::string MainMenuPrefab;  // template of the menu's lion model
  std::string GamePlayPrefab;  // template of the played lion
  std::vector<LionMaterial> Materials;

  // x = -1: the active lion ("ActiveLionIndex", default 0); a stored index
  // outside the roster falls back to the first lion with a warning.
  // Otherwise Players[x], or null for an index outside the roster.
  const PlayerData* getPlayerData(int x) const;
  int getSkinTotal() const { return static_cast<int>(Players.size()); }
  // The roster index "ActiveLionIndex" designates, within the roster.
  int ActiveIndex() const;
  const LionMaterial* FindMaterial(const std::string& name) const;

  // The roster loaded from content (cached per content root); throws
  // rt::ContentError on bad content.
  static const PlayerDataScript& Get();
  static PlayerDataScript Parse(const rt::ContentReader& root);
};

}  // namespace game
