#include "ui/LionPortraits.h"

#include "render/creatures/CreaturePortrait.h"
#include "render/creatures/RosterLooks.h"
#include "ui/SpriteAtlas.h"

namespace app {

namespace {
// The card picture's size on the lion screen (200 x 260 at 1080p), a little
// over so it stays sharp on larger screens.
constexpr int kPortraitW = 240, kPortraitH = 312;
}  // namespace

std::string LionPortraitSprite(int rosterIndex) { return "lion:" + std::to_string(rosterIndex); }

int AddLionPortraits(SpriteAtlas& atlas) {
  const int count = RosterLionCount();
  for (int k = 0; k < count; ++k) {
    CreatureShape shape;
    if (!RosterLionShape(k, shape)) continue;
    const Portrait p = RenderLionPortrait(BuildCreature(shape), kPortraitW, kPortraitH);
    atlas.AddImage(LionPortraitSprite(k), p.width, p.height, p.rgba);
  }
  return count;
}

}  // namespace app
