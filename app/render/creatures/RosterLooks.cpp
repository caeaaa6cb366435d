/*
 * Looks up coats and lions in roster.json and converts them into the colours, markings and body
 * shape that the creature builder takes. All lookups share one parsed copy of the roster, held in
 * function statics and replaced when the content root changes. A lion's shape starts from fixed
 * defaults, then takes its colours from the material that the lion names, so a missing material
 * leaves the default coat.
 */
#include "render/creatures/RosterLooks.h"

#include <exception>
#include <memory>
#include <string>

#include "content/Content.h"
#include "content/ContentReader.h"

#include "profile/PlayerDataScript.h"

namespace app {

namespace {

// Read from the file itself: the client paints portraits before the game
// registers its content names, and must not leave the game's cache empty.
const game::PlayerDataScript* Roster() {
  static std::string root;
  static std::unique_ptr<game::PlayerDataScript> roster;
  static bool tried = false;
  // A failed parse also counts as tried: the roster stays null and is not read again until the
  // root changes. A reload frees the old roster, so pointers into it must not be kept across
  // calls.
  if (!tried || root != rt::Content::Root()) {
    tried = true;
    root = rt::Content::Root();
    roster.reset();
    try {
      roster = std::make_unique<game::PlayerDataScript>(
          game::PlayerDataScript::Parse(rt::ContentReader(rt::Content::Load("roster.json"), "roster.json")));
    } catch (const std::exception&) {
      // Without the roster the looks keep their own colours.
    }
  }
  return roster.get();
}

LionLook LookOf(const game::LionFeatures& f) {
  LionLook l;
  l.set = true;
  l.mane = ToRgba8(f.mane);
  l.maneTips = ToRgba8(f.maneTips);
  l.eyes = ToRgba8(f.eyes);
  l.maneSize = f.maneSize;
  l.bodyScale = f.bodyScale;
  static constexpr struct {
    const char* name;
    LionMarking bit;
  } kBits[] = {{"Scar", kMarkScar},         {"Brow", kMarkBrow},   {"Blaze", kMarkBlaze}, {"Stripes", kMarkStripes},
               {"Rosettes", kMarkRosettes}, {"Socks", kMarkSocks}, {"Saddle", kMarkSaddle}};
  // Names must match exactly, case included. An unknown name sets no bit, and a repeated one
  // changes nothing.
  for (const std::string& m : f.markings)
    for (const auto& b : kBits)
      if (m == b.name) l.markings |= b.bit;
  return l;
}

}  // namespace

bool FindRosterSkin(const std::string& material, RosterSkin& out) {
  const game::PlayerDataScript* roster = material.empty() ? nullptr : Roster();
  const game::LionMaterial* m = roster ? roster->FindMaterial(material) : nullptr;
  if (!m) return false;
  out.primary = ToRgba8(m->primary);
  out.secondary = ToRgba8(m->secondary);
  out.accent = ToRgba8(m->accent);
  // Without features out.lion is left as the caller had it, so hasLion must be checked first.
  out.hasLion = m->hasFeatures;
  if (m->hasFeatures) out.lion = LookOf(m->features);
  return true;
}

int RosterLionCount() {
  const game::PlayerDataScript* roster = Roster();
  return roster ? roster->getSkinTotal() : 0;
}

bool RosterLionShape(int index, CreatureShape& out) {
  const game::PlayerDataScript* roster = Roster();
  const game::PlayerData* lion = roster ? roster->getPlayerData(index) : nullptr;
  if (index < 0 || !lion) return false;
  out = CreatureShape{};
  out.build = "lion";
  out.species = "Lion";
  out.size = {2.3f, 1.2f, 0.9f};
  RosterSkin skin;
  if (FindRosterSkin(lion->LionMat, skin)) {
    out.primary = skin.primary;
    out.secondary = skin.secondary;
    out.accent = skin.accent;
    if (skin.hasLion) out.lion = skin.lion;
  }
  return true;
}

}  // namespace app
