/*
 * Parses the tutorial level's content into a TutorialData, failing through the reader on values it
 * refuses. LoadTutorial and the registered validator share the one parser; the validator also
 * points gPlaces at the world's place names for the length of its run. Since gPlaces is a plain
 * global, parsing must not overlap a validation on another thread.
 */
#include "session/TutorialData.h"

#include <cmath>
#include <set>

#include "content/Content.h"
#include "content/ContentReader.h"
#include "scenes/WorldConfig.h"

namespace game {
namespace {

// The world's place names while a check runs (null: not known).
const std::set<std::string>* gPlaces = nullptr;

LevelSpot Spot(const rt::ContentReader& r) { return ParseLevelSpot(r, gPlaces); }

float Distance2D(const LevelSpot& a, const LevelSpot& b) {
  // Offsets from different places share no origin here. 1e9 is larger than any allowed radius, so
  // such a pair passes the spawn distance check.
  if (a.place != b.place) return 1e9f;  // different places: not compared here
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

TutorialData ParseTutorial(const rt::ContentReader& root) {
  root.OnlyFields({"level", "objectiveText", "playerSpawn", "checkPoints", "checkPointRadius", "flyCheckPointRadius",
                   "flyCheckPointHeight", "goat", "texts"});
  TutorialData d;
  d.file = root.File();
  if (root.Int("level", 1, 1) != 1) root.Fail("level", "the tutorial is career level 1");
  d.objectiveText = root.Name("objectiveText");
  d.playerSpawn = Spot(root.Child("playerSpawn"));

  const auto cp = root.Child("checkPoints");
  cp.OnlyFields({"Trigger1st", "Trigger2nd", "Trigger3rd", "FlyTrigger1", "FlyTrigger2", "FlyTrigger3", "HomeTrigger"});
  // Trigger1st and FlyTrigger1 must be parsed before the optional check points below, which copy
  // them when absent.
  d.Trigger1st = Spot(cp.Child("Trigger1st"));
  d.FlyTrigger1 = Spot(cp.Child("FlyTrigger1"));
  d.HomeTrigger = Spot(cp.Child("HomeTrigger"));
  // Held for content; no step shows them.
  d.Trigger2nd = cp.Has("Trigger2nd") ? Spot(cp.Child("Trigger2nd")) : d.Trigger1st;
  d.Trigger3rd = cp.Has("Trigger3rd") ? Spot(cp.Child("Trigger3rd")) : d.Trigger1st;
  d.FlyTrigger2 = cp.Has("FlyTrigger2") ? Spot(cp.Child("FlyTrigger2")) : d.FlyTrigger1;
  d.FlyTrigger3 = cp.Has("FlyTrigger3") ? Spot(cp.Child("FlyTrigger3")) : d.FlyTrigger1;

  // Read ahead of the distance check that uses it: with a radius of 4, a Trigger1st 5 units from
  // the spawn point fails and one 6 units away passes.
  d.checkPointRadius = root.OptFloat("checkPointRadius", 4, 1, 30);
  d.flyCheckPointRadius = root.OptFloat("flyCheckPointRadius", 8, 1, 40);
  d.flyCheckPointHeight = root.OptFloat("flyCheckPointHeight", 120, 10, 400);
  // A check point under the lion's feet at the start would fire at once.
  if (Distance2D(d.playerSpawn, d.Trigger1st) < d.checkPointRadius + 2)
    cp.Fail("Trigger1st", "too close to the spawn point: the lion would start inside it");

  const std::string goat = root.OptString("goat", "Goat");
  // The name lookup has to come first, as it fills the d.goat that the other two tests read.
  if (!EnemyTypeFromName(goat, d.goat) || d.goat == EnemyType::None || d.goat == EnemyType::LionFamily)
    root.Fail("goat", "unknown species \"" + goat + "\"");

  const auto t = root.Child("texts");
  t.OnlyFields({"joystickIntro", "attackIntro", "goToCheckPoint", "completeTitle", "completeText", "ok"});
  d.joystickIntro = t.Name("joystickIntro");
  d.attackIntro = t.Name("attackIntro");
  d.goToCheckPoint = t.Name("goToCheckPoint");
  d.completeTitle = t.Name("completeTitle");
  d.completeText = t.Name("completeText");
  d.ok = t.Name("ok");
  return d;
}

TutorialData LoadTutorial() { return ParseTutorial(rt::Content::Read(kTutorialFile)); }

void RegisterTutorialValidator() {
  rt::Content::RegisterValidator(kTutorialFile, [](rt::ContentReader& r) {
    std::set<std::string> names;
    bool known = false;
    try {
      for (const auto& p : LoadWorldConfig().places) names.insert(p.name);
      known = true;
    } catch (const rt::ContentError&) {
      // the world's own validator reports it
    }
    // Null means the places are not known; an empty set would instead say that the world has none.
    gPlaces = known ? &names : nullptr;
    try {
      (void)ParseTutorial(r);
    } catch (...) {
      // names is local to this function, so the pointer is cleared on the failing path too, or a
      // later parse would read a destroyed set. The rethrow still passes the error on to the
      // caller.
      gPlaces = nullptr;
      throw;
    }
    gPlaces = nullptr;
  });
}

}  // namespace game
