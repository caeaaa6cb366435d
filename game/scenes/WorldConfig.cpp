/*
 * Turns the parsed content of world.json into a WorldConfig, checking field names, number ranges,
 * positions and repeated names as it goes. ParseWorldConfig runs straight down the sections; the
 * map size comes before the features because CheckInside measures positions against it. A set of
 * names grows along the way, so that later sections are checked against earlier ones. When the
 * noise, rim, trees or navigation section is absent, the struct's defaults stay in place.
 * GenerateWorld and WorldNavGeometry work from the result.
 */
#include "scenes/WorldConfig.h"

#include <cmath>
#include <set>

#include "content/Content.h"
#include "content/ContentReader.h"

namespace game {
namespace {

// Loose bound for coordinates as they are read. The real limit depends on the map's size, so
// CheckInside applies it afterwards to the features that must lie on the map.
constexpr float kBig = 1e5f;

// An absent field gives def back unchanged, so callers pass the current value and assign the
// result over it. Equal ends are accepted and make the range a constant: [2, 2] passes the test,
// [3, 2] does not.
WorldRange ReadRange(const rt::ContentReader& r, std::string_view field, float lo, float hi, WorldRange def) {
  if (!r.Has(field)) return def;
  std::vector<float> v = r.FloatArray(field, lo, hi, 2);
  if (v[0] > v[1]) r.Fail(field, "expected [min, max] with min <= max");
  return {v[0], v[1]};
}

// The map is centred on the origin, so half the size bounds each axis, edges included: with a size
// of 800, x = 400 passes and x = 401 fails. c.sizeX and c.sizeZ must already be read, or the
// defaults would be the limit.
void CheckInside(const rt::ContentReader& r, const WorldConfig& c, float x, float z, std::string_view what) {
  const float hx = c.sizeX * 0.5f, hz = c.sizeZ * 0.5f;
  if (std::fabs(x) > hx || std::fabs(z) > hz)
    r.Fail(std::string(what) + " (" + std::to_string(x) + ", " + std::to_string(z) + ") is outside the map");
}

// insert reports false for a name already in the set. One set serves water holes, rivers and
// places, so a place cannot share a name with a river either. Hills, outcrops, groves and fords
// are not entered in it.
void Unique(const rt::ContentReader& r, std::set<std::string>& names, const std::string& name) {
  if (!names.insert(name).second) r.Fail("name", "\"" + name + "\" is used twice");
}

}  // namespace

WorldConfig ParseWorldConfig(const rt::ContentReader& r) {
  WorldConfig c;
  r.OnlyFields({"seed", "size", "resolution", "baseHeight", "noise", "rim", "hills", "waterHoles", "rivers",
                "outcrops", "trees", "groves", "baobab", "bushes", "grass", "spawnPoints", "clearings",
                "placeClearing", "places", "navigation"});
  c.seed = static_cast<uint32_t>(r.Int("seed", 0));
  {
    std::vector<float> size = r.FloatArray("size", 800, 4000, 2);
    c.sizeX = size[0];
    c.sizeZ = size[1];
  }
  c.resolution = r.Int("resolution", 65, 2049);
  // resolution counts samples, so there is one interval fewer. 800 m with 101 samples gives
  // exactly 8 m and passes; 4000 m needs at least 501.
  if (c.sizeX / static_cast<float>(c.resolution - 1) > 8.0f || c.sizeZ / static_cast<float>(c.resolution - 1) > 8.0f)
    r.Fail("resolution", "too coarse: samples must be at most 8 m apart");
  c.baseHeight = r.OptFloat("baseHeight", c.baseHeight, -100, 100);

  // Amplitude and wavelength are required once the section is there; octaves and persistence fall
  // back on the values c already holds, which is why those are passed as defaults.
  if (r.Has("noise")) {
    auto n = r.Child("noise");
    n.OnlyFields({"amplitude", "wavelength", "octaves", "persistence"});
    c.noise.amplitude = n.Float("amplitude", 0, 20);
    c.noise.wavelength = n.Float("wavelength", 5, 1000);
    c.noise.octaves = n.OptInt("octaves", c.noise.octaves, 1, 6);
    c.noise.persistence = n.OptFloat("persistence", c.noise.persistence, 0, 1);
  }
  if (r.Has("rim")) {
    auto n = r.Child("rim");
    n.OnlyFields({"width", "height"});
    c.rim.width = n.Float("width", 0, 200);
    c.rim.height = n.Float("height", 0, 60);
  }

  std::set<std::string> names;
  for (auto& h : r.OptArray("hills")) {
    h.OnlyFields({"name", "x", "z", "height", "radius"});
    WorldConfig::Hill hill{h.Name("name"), h.Float("x", -kBig, kBig), h.Float("z", -kBig, kBig),
                           h.Float("height", -40, 80), h.Float("radius", 5, 1000)};
    CheckInside(h, c, hill.x, hill.z, "hill");
    c.hills.push_back(hill);
  }
  for (auto& h : r.Array("waterHoles", 1)) {
    h.OnlyFields({"name", "x", "z", "radius", "depth"});
    WorldConfig::Hole hole{h.Name("name"), h.Float("x", -kBig, kBig), h.Float("z", -kBig, kBig),
                           h.Float("radius", 3, 150), h.Float("depth", 0.5f, 10)};
    CheckInside(h, c, hole.x, hole.z, "water hole");
    Unique(h, names, hole.name);
    c.waterHoles.push_back(hole);
  }
  for (auto& rv : r.OptArray("rivers")) {
    rv.OnlyFields({"name", "width", "depth", "points", "fords"});
    WorldConfig::River river;
    river.name = rv.Name("name");
    Unique(rv, names, river.name);
    river.width = rv.Float("width", 3, 80);
    river.depth = rv.Float("depth", 0.5f, 10);
    // River points and fords are held to kBig alone, not to CheckInside, so a channel may run past
    // the edge of the map.
    for (auto& p : rv.Array("points", 2)) {
      p.OnlyFields({"x", "z"});
      river.points.push_back({p.Float("x", -kBig, kBig), p.Float("z", -kBig, kBig)});
    }
    for (auto& f : rv.OptArray("fords")) {
      f.OnlyFields({"name", "x", "z", "length", "depth"});
      WorldConfig::Ford ford{f.Name("name"), f.Float("x", -kBig, kBig), f.Float("z", -kBig, kBig),
                             f.OptFloat("length", 20, 4, 200), f.OptFloat("depth", 0.35f, 0.05f, 10)};
      // Needs river.depth, so the fords are read after it. Equal depths fail too; the default of
      // 0.35 passes for any river, since a river is at least 0.5 deep.
      if (ford.depth >= river.depth) f.Fail("depth", "a ford must be shallower than its river");
      river.fords.push_back(ford);
    }
    c.rivers.push_back(std::move(river));
  }
  for (auto& o : r.OptArray("outcrops")) {
    o.OnlyFields({"name", "x", "z", "radius", "count", "size"});
    WorldConfig::Outcrop oc{o.Name("name"), o.Float("x", -kBig, kBig), o.Float("z", -kBig, kBig),
                            o.Float("radius", 1, 200), o.Int("count", 1, 200), {}};
    oc.size = ReadRange(o, "size", 0.3f, 40, oc.size);
    CheckInside(o, c, oc.x, oc.z, "outcrop");
    c.outcrops.push_back(oc);
  }
  if (r.Has("trees")) {
    auto t = r.Child("trees");
    t.OnlyFields({"count", "minSpacing", "trunkRadius", "height", "canopy"});
    c.trees.count = t.Int("count", 0, 5000);
    c.trees.minSpacing = t.OptFloat("minSpacing", c.trees.minSpacing, 1, 200);
    c.trees.trunkRadius = ReadRange(t, "trunkRadius", 0.05f, 5, c.trees.trunkRadius);
    c.trees.height = ReadRange(t, "height", 1, 40, c.trees.height);
    c.trees.canopy = ReadRange(t, "canopy", 0.5f, 30, c.trees.canopy);
  }
  for (auto& g : r.OptArray("groves")) {
    g.OnlyFields({"name", "x", "z", "radius", "count"});
    WorldConfig::Grove grove{g.Name("name"), g.Float("x", -kBig, kBig), g.Float("z", -kBig, kBig),
                             g.Float("radius", 2, 300), g.Int("count", 1, 1000)};
    CheckInside(g, c, grove.x, grove.z, "grove");
    c.groves.push_back(grove);
  }
  if (r.Has("baobab")) {
    auto b = r.Child("baobab");
    b.OnlyFields({"x", "z", "trunkRadius", "height", "canopy"});
    // PlaceTrees looks at this flag, not at the coordinates, as (0, 0) is a valid spot for the
    // tree.
    c.baobab.present = true;
    c.baobab.x = b.Float("x", -kBig, kBig);
    c.baobab.z = b.Float("z", -kBig, kBig);
    c.baobab.trunkRadius = b.OptFloat("trunkRadius", c.baobab.trunkRadius, 0.5f, 8);
    c.baobab.height = b.OptFloat("height", c.baobab.height, 3, 40);
    c.baobab.canopy = b.OptFloat("canopy", c.baobab.canopy, 1, 30);
    CheckInside(b, c, c.baobab.x, c.baobab.z, "baobab");
  }
  if (r.Has("bushes")) {
    auto b = r.Child("bushes");
    b.OnlyFields({"count", "radius", "triggerRadius"});
    c.bushes.count = b.Int("count", 0, 5000);
    c.bushes.radius = ReadRange(b, "radius", 0.2f, 10, c.bushes.radius);
    c.bushes.triggerRadius = b.OptFloat("triggerRadius", c.bushes.triggerRadius, 0.2f, 20);
  }
  if (r.Has("grass")) {
    auto g = r.Child("grass");
    g.OnlyFields({"patches", "radius", "density", "height"});
    c.grass.patches = g.Int("patches", 0, 20000);
    c.grass.radius = ReadRange(g, "radius", 0.5f, 100, c.grass.radius);
    c.grass.density = ReadRange(g, "density", 0, 100, c.grass.density);
    c.grass.height = ReadRange(g, "height", 0.05f, 5, c.grass.height);
  }
  if (r.Has("spawnPoints")) {
    auto s = r.Child("spawnPoints");
    s.OnlyFields({"count", "clearance", "waterMargin"});
    c.spawnPoints.count = s.Int("count", 40, 400);
    c.spawnPoints.clearance = s.OptFloat("clearance", c.spawnPoints.clearance, 0, 50);
    c.spawnPoints.waterMargin = s.OptFloat("waterMargin", c.spawnPoints.waterMargin, 0, 100);
  }
  for (auto& cl : r.OptArray("clearings")) {
    cl.OnlyFields({"x", "z", "radius"});
    c.clearings.push_back({cl.Float("x", -kBig, kBig), cl.Float("z", -kBig, kBig), cl.Float("radius", 1, 500)});
  }
  // Radius of the clearing that Scatter adds around each place, on top of the ones listed above.
  c.placeClearing = r.OptFloat("placeClearing", c.placeClearing, 0, 100);
  for (auto& p : r.Array("places", 1)) {
    p.OnlyFields({"name", "x", "z", "yaw"});
    WorldConfig::Place place{p.Name("name"), p.Float("x", -kBig, kBig), p.Float("z", -kBig, kBig),
                             p.OptFloat("yaw", 0, -360, 360)};
    CheckInside(p, c, place.x, place.z, "place \"" + place.name + "\"");
    Unique(p, names, place.name);
    c.places.push_back(place);
  }
  if (r.Has("navigation")) {
    auto n = r.Child("navigation");
    n.OnlyFields({"agentRadius", "agentHeight", "maxClimb", "maxSlope", "cellSize", "cellHeight", "tileSize",
                  "wadeDepth"});
    c.nav.agentRadius = n.OptFloat("agentRadius", c.nav.agentRadius, 0.1f, 5);
    c.nav.agentHeight = n.OptFloat("agentHeight", c.nav.agentHeight, 0.3f, 10);
    c.nav.maxClimb = n.OptFloat("maxClimb", c.nav.maxClimb, 0.05f, 5);
    c.nav.maxSlope = n.OptFloat("maxSlope", c.nav.maxSlope, 5, 80);
    c.nav.cellSize = n.OptFloat("cellSize", c.nav.cellSize, 0.1f, 4);
    c.nav.cellHeight = n.OptFloat("cellHeight", c.nav.cellHeight, 0.05f, 2);
    c.nav.tileSize = n.OptInt("tileSize", c.nav.tileSize, 16, 512);
    // Stored on c itself, not in c.nav: WorldNavGeometry uses it to block triangles under deeper
    // water, and GenerateWorld to reject places that lie too deep.
    c.wadeDepth = n.OptFloat("wadeDepth", c.wadeDepth, 0, 5);
  }
  return c;
}

WorldConfig LoadWorldConfig() { return ParseWorldConfig(rt::Content::Read(kWorldFile)); }

}  // namespace game
