#include "menus/PlayerStats.h"

#include "anim/Animator.h"
#include "audio/AudioSource.h"
#include "core/SceneObject.h"
#include "lion/ParticleEffect.h"

namespace game {

void PlayerStats::OnCreate() {
  Ani = gameObject().GetComponent<rt::Animator>();
  RegisterOperation("Roar", [this] { Roar(); });
  RegisterOperation("Flame", [this] { Flame(); });
}

void PlayerStats::reZet() {
  // Only a controller that knows the trigger takes it (the preview may wear
  // the played lion's controller, which has none).
  if (rt::Animator* a = Ani.get(); a && a->HasParameter("ReSet")) a->SetTrigger("ReSet");
}

void PlayerStats::Roar() {
  if (auto* sound = gameObject().GetComponent<rt::AudioSource>()) sound->Play();
}

void PlayerStats::Flame() {
  if (FlamePartical) FlamePartical->Play();
}

void PlayerStats::Describe(rt::Json& out) const {
  out["hasAnimator"] = static_cast<bool>(Ani);
  out["flame"] = FlamePartical && FlamePartical->isPlaying;
}

}  // namespace game
