/*
 * Writes a creature's look to JSON, with size and colours as three-number arrays and the material
 * only when one is set.
 */
#include "lion/CreatureLook.h"

namespace game {
namespace {
rt::Json ColorJson(const rt::Color& c) { return {c.r, c.g, c.b}; }
}  // namespace

void CreatureLook::Describe(rt::Json& out) const {
  out["build"] = build;
  out["size"] = {size.x, size.y, size.z};
  out["primary"] = ColorJson(primary);
  out["secondary"] = ColorJson(secondary);
  out["accent"] = ColorJson(accent);
  if (!material.empty()) out["material"] = material;
}

}  // namespace game
