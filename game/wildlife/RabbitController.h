#pragma once
// A pooled rabbit hopping about near the lion: weighted random actions,
// recycled around the lion once left more than 40 units behind.
#include <vector>

#include "core/Component.h"
#include "core/Object.h"
#include "loop/Routine.h"

namespace rt {
class Animator;
class Transform;
}  // namespace rt

namespace game {

enum class animType { Idle = 0, Groom = 1, Look = 2, Stand = 3, Dig = 4, Eat = 5, Run = 6, Jump = 7 };

class RabbitController : public rt::Behaviour {
 public:
  static constexpr float kLeaveDistance = 40.0f;

  struct _animation {
    animType type = animType::Idle;  // a label for the author
    int WEIGHT = 1;
    int TIME = 1;                    // nominal seconds
  };

  std::vector<_animation> Anim;
  rt::Ref<rt::Transform> Player;
  int TotalWeight = 0;
  rt::Ref<rt::Animator> _animator;
  int CrntWeight = 0;
  int i = 0;
  int x = 0;
  bool isDead = false;

  void Killed();
  void DisAppear();

  // The first action whose running weight sum exceeds a (0 <= a < TotalWeight).
  int ChooseAction(int a) const;
  // TIME + d, d a random whole number in [-TIME/3, TIME/3).
  float ActionDuration(int index);

  void OnCreate() override;
  void OnEnable() override;
  void OnLateFrame() override;
  void OnTriggerEnter(rt::Collider& other) override;
  void Describe(rt::Json& out) const override;

 private:
  rt::Routine Life();
  void Recycle();
  void FindPlayer();
  bool initialised_ = false;
};

}  // namespace game
