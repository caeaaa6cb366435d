#pragma once
// The roster lions' card portraits, each drawn from that lion's own body and
// painted once into the sprite atlas as "lion:K" (K the roster index): the
// lion screen, the shop's lion offers and the card rewards name them so.
#include <string>

namespace app {

class SpriteAtlas;

std::string LionPortraitSprite(int rosterIndex);
// Paints every roster lion's portrait into the atlas; returns how many.
int AddLionPortraits(SpriteAtlas& atlas);

}  // namespace app
