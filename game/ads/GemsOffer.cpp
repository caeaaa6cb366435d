/*
 * Builds the button that offers a rewarded video for gems: the shared rewarded-video button
 * carries the reward number, and two icons and a label are laid over it.
 */
#include "ads/GemsOffer.h"

#include "ads/AdObjects.h"
#include "core/SceneObject.h"
#include "ui/Widgets.h"

namespace game {

namespace {
// CheckAndGiveReward pays 100 gems for this number; the "+100" label below is separate text and
// must change with that amount.
constexpr int kGemsReward = 1;
}  // namespace

rt::Button* BuildFreeGemsOffer(rt::Transform* parent, float x, float y) {
  namespace ui = rt::ui;
  rt::SceneObject* p = parent ? &parent->gameObject() : nullptr;
  rt::Button* b = MakeRewardedVideoButton("FreeGems", p, ui::Anchor::TopCenter, {x, y}, {320, 100}, kGemsReward, "");
  rt::SceneObject* o = &b->gameObject();
  ui::MakeImage("FreeGemsVideoIcon", o, ui::Anchor::Center, {-112, 0}, {56, 56}, "Video")->raycastTarget = false;
  rt::Text* t = ui::MakeText("FreeGemsLabel", o, ui::Anchor::Center, {10, 0}, {170, 80}, "+100", 40);
  t->bold = true;
  ui::MakeImage("FreeGemsIcon", o, ui::Anchor::Center, {112, 0}, {60, 60}, "Gem")->raycastTarget = false;
  return b;
}

}  // namespace game
