#pragma once
// The lion's body sensor: water (the drink button), destinations, the
// tutorial's check points and home, and leaving a player-switch zone.
#include "core/Component.h"
#include "session/Listeners.h"

namespace game {

class TriggerCheck : public rt::Behaviour {
 public:
  bool isWater = false;
  // Long water (the river) is several volumes that overlap at their seams;
  // the drink button stays while any of them holds the lion.
  int waterContacts = 0;

  // The tutorial's check points and home; the tutorial level listens.
  using TutorialEvent = Listeners<>;
  static TutorialEvent OnTutorialCheckPoint;
  static TutorialEvent OnTutorialFinish;

  void OnEnable() override;
  void OnTriggerEnter(rt::Collider& other) override;
  void OnTriggerLeave(rt::Collider& other) override;
  void Describe(rt::Json& out) const override;
};

}  // namespace game
