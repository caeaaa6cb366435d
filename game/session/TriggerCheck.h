#pragma once
// The lion's body sensor: water (the drink button), destinations, the
// tutorial's check points and home, and leaving a player-switch zone.
#include <vector>

#include "core/Component.h"
#include "core/Object.h"
#include "session/Listeners.h"

namespace rt {
class Collider;
}

namespace game {

class TriggerCheck : public rt::Behaviour {
 public:
  bool isWater = false;
  // Distinct water volumes holding the lion: the river is several volumes
  // that overlap at their seams, and the drink button stays while any holds it.
  int waterContacts = 0;

  // The tutorial's check points and home; the tutorial level listens.
  using TutorialEvent = Listeners<>;
  static TutorialEvent OnTutorialCheckPoint;
  static TutorialEvent OnTutorialFinish;

  TriggerCheck() { zones_.reserve(16); }
  void OnEnable() override;
  void OnFrame() override;
  void OnTriggerEnter(rt::Collider& other) override;
  void OnTriggerLeave(rt::Collider& other) override;
  void Describe(rt::Json& out) const override;

 private:
  // The lion's body and its sensor both touch a zone; each zone counts once,
  // so a destination is not reported twice and skipped past.
  struct Zone {
    rt::Ref<rt::Collider> collider;
    int contacts = 0;
  };
  bool Entered(rt::Collider& zone);
  bool Left(rt::Collider& zone);
  void EnterZone(rt::Collider& zone);
  void LeaveZone(rt::Collider& zone);
  std::vector<Zone> zones_;
};

}  // namespace game
