/*
 * Builds a wide button whose click runs the "keep-replay" action and, only if that succeeds,
 * relabels and disables the button.
 */
#include "hud/KeepReplayButton.h"

#include "core/Hooks.h"
#include "core/SceneObject.h"
#include "ui/Button.h"
#include "ui/Text.h"
#include "ui/Widgets.h"

namespace game {

rt::Button* MakeKeepReplayButton(rt::SceneObject* panel, rt::Vec2 centre) {
  namespace ui = rt::ui;
  rt::Button* b =
      ui::MakeButton("KeepReplay", panel, ui::Anchor::Center, centre, {340, 80}, "ButtonWide", "KEEP REPLAY");
  // The listener outlives this call, so it holds a Ref that is tested on each click.
  rt::Ref<rt::Button> self = b;
  b->onClick.AddListener([self] {
    if (!self || !rt::Hooks::RunAction("keep-replay", 0)) return;
    if (auto* label = self->gameObject().GetComponentInChildren<rt::Text>()) label->text = "REPLAY KEPT";
    self->interactable = false;
  });
  return b;
}

}  // namespace game
