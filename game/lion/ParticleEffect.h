#pragma once
// A particle effect that plays and stops (fire breath, blood, hunt sparks,
// coins). The game only keeps its state; the client draws it.
#include <string>

#include "core/Component.h"

namespace game {

class ParticleEffect : public rt::Behaviour {
 public:
  std::string kind;        // what the client draws: "Fire", "Blood", "Hunt", "Coins", ...
  bool isPlaying = false;
  bool playOnEnable = false;

  void Play() { isPlaying = true; }
  void Stop() { isPlaying = false; }

  void OnEnable() override {
    if (playOnEnable) isPlaying = true;
  }
  void Describe(rt::Json& out) const override {
    out["kind"] = kind;
    out["isPlaying"] = isPlaying;
  }
};

}  // namespace game
