#pragma once
// The lion model on the lion screen's stand: its animation is reset whenever
// another lion is shown, and its preview animation's events roar and breathe
// fire.
#include "core/Component.h"
#include "core/Object.h"

namespace rt {
class Animator;
class AudioSource;
}  // namespace rt

namespace game {

class ParticleEffect;
class PlayerData;

class PlayerStats : public rt::Behaviour {
 public:
  const PlayerData* Data = nullptr;  // not read
  rt::Ref<ParticleEffect> FlamePartical;
  rt::Ref<rt::Animator> Ani;  // found at creation

  void reZet();
  // Animation events of the preview.
  void Roar();
  void Flame();

  void OnCreate() override;
  void Describe(rt::Json& out) const override;
};

}  // namespace game
