#pragma once
// content/world.json, read and checked. Everything the world is made of
// follows from these numbers and the seed.
#include <cstdint>
#include <string>
#include <vector>

#include "math/Vec.h"
#include "nav/NavMeshSettings.h"

namespace rt {
class ContentReader;
}

namespace game {

struct WorldRange {
  float min = 0, max = 0;
};

struct WorldConfig {
  uint32_t seed = 1;
  float sizeX = 800, sizeZ = 800;  // centred on the origin
  int resolution = 401;
  float baseHeight = 4;

  struct Noise {
    float amplitude = 1.5f, wavelength = 70, persistence = 0.45f;
    int octaves = 3;
  } noise;
  struct Rim {
    float width = 45, height = 14;
  } rim;
  struct Hill {
    std::string name;
    float x = 0, z = 0, height = 0, radius = 0;
  };
  std::vector<Hill> hills;

  struct Hole {
    std::string name;
    float x = 0, z = 0, radius = 0, depth = 0;
  };
  std::vector<Hole> waterHoles;

  struct Ford {
    std::string name;
    float x = 0, z = 0, length = 20, depth = 0.35f;
  };
  struct River {
    std::string name;
    float width = 14, depth = 2.5f;
    std::vector<rt::Vec2> points;  // x, z
    std::vector<Ford> fords;
  };
  std::vector<River> rivers;

  struct Outcrop {
    std::string name;
    float x = 0, z = 0, radius = 10;
    int count = 8;
    WorldRange size{1.5f, 5};
  };
  std::vector<Outcrop> outcrops;

  struct Trees {
    int count = 200;
    float minSpacing = 9;
    WorldRange trunkRadius{0.25f, 0.45f}, height{4.5f, 7.5f}, canopy{3, 5.5f};
  } trees;
  struct Grove {
    std::string name;
    float x = 0, z = 0, radius = 30;
    int count = 20;
  };
  std::vector<Grove> groves;
  struct Baobab {
    bool present = false;
    float x = 0, z = 0, trunkRadius = 2.4f, height = 13, canopy = 9;
  } baobab;
  struct Bushes {
    int count = 250;
    WorldRange radius{0.8f, 1.6f};
    float triggerRadius = 1.8f;
  } bushes;
  struct Grass {
    int patches = 400;
    WorldRange radius{6, 16}, density{3, 8}, height{0.4f, 0.9f};
  } grass;
  struct SpawnPoints {
    int count = 48;
    float clearance = 4;     // from trunks and rocks
    float waterMargin = 8;   // from any water
  } spawnPoints;

  struct Clearing {
    float x = 0, z = 0, radius = 0;
  };
  std::vector<Clearing> clearings;  // kept free of trees, rocks and bushes
  float placeClearing = 8;          // each place gets a clearing this wide

  struct Place {
    std::string name;
    float x = 0, z = 0, yaw = 0;
  };
  std::vector<Place> places;

  rt::NavMeshSettings nav;
  float wadeDepth = 0.5f;  // walkers go through water no deeper than this

  float minX() const { return -sizeX * 0.5f; }
  float minZ() const { return -sizeZ * 0.5f; }
};

inline constexpr const char* kWorldFile = "world.json";

// Throws rt::ContentError naming the field and the reason.
WorldConfig ParseWorldConfig(const rt::ContentReader& r);
// Reads content/world.json.
WorldConfig LoadWorldConfig();

}  // namespace game
