#pragma once
// The player's lion: camera-relative steering, stamina, jumping, drinking,
// flight and landing (LionMovement.cpp), the claw combo, fire breath, hunt,
// eating and death (LionCombat.cpp, LionHunt.cpp).
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Object.h"
#include "hud/FillBar.h"
#include "loop/Routine.h"

namespace rt {
class Animator;
class BoxCollider;
class Collider;
class RigidBody;
class SceneObject;
class Transform;
}  // namespace rt

namespace game {

class CreatureLook;
class FoodCheck;
class Kavo_Health;
class Kavo_HealthBar;
class PlayerData;
class PlayerDataScript;
class TrailEffect;

class LionMainController : public rt::Behaviour {
 public:
  enum class State { Ground = 0, Fly = 1, Dead = 2 };

  bool CanRun = true;
  bool useStamina = false;
  rt::Ref<rt::Transform> MainCam;
  rt::Ref<FoodCheck> myFoodCheck;
  rt::Ref<rt::Animator> animator;
  rt::Ref<rt::RigidBody> _rb;
  FillBar Stamina;
  float Damage = 0;                         // attack of the claw and fire zones
  rt::Ref<rt::SceneObject> FireParticle;
  rt::Ref<rt::SceneObject> EnemyDamageBox;
  rt::Ref<rt::SceneObject> EnemyFireDamageBox;
  std::vector<rt::Ref<rt::SceneObject>> HuntParticles;
  rt::Ref<rt::BoxCollider> _BoxCollider;
  rt::Ref<TrailEffect> myTrailEffect;
  float Velocity = 0;
  float FlySpeed = 10;
  const PlayerDataScript* Collection = nullptr;
  rt::Ref<rt::SceneObject> Wings;
  rt::Ref<rt::SceneObject> Head;
  rt::Ref<rt::Transform> LionJaw;
  rt::Ref<CreatureLook> myRenderer;
  rt::Ref<CreatureLook> myWingsRenderer;
  rt::Ref<Kavo_HealthBar> My_Kavo_HealthBar;
  rt::Ref<Kavo_Health> My_Kavo_Health;
  const PlayerData* My_Data = nullptr;
  State CurrentState = State::Ground;
  float DistTravelled = 0;
  float ReloadTime = 5;
  float StaminaInc = 0;
  bool AllowFly = false;
  bool isFalling = false;
  int AttackNum = 0;
  bool isHunting = false;
  bool hasTarget = false;
  float Dist = 0;
  rt::Ref<rt::Transform> Target;

  // A leap that cannot reach its target ends the hunt as one without a
  // target: after this many seconds in all, or once it has gained no ground
  // on it for LeapStallTime seconds (held up by a tree, outrun).
  float MaxLeapTime = 20.0f;
  float LeapStallTime = 3.0f;

  // Movement (LionMovement.cpp).
  void Jump(bool Attack);
  void Drink();
  void FlyButton(bool isFlying);
  void ApplyUpForces();
  void FlightEnded();
  void SetKinematic(bool Active);
  // Speed into a solid obstacle ahead goes along it instead (see OnPhysicsStep).
  void SlideAlongObstacles();
  rt::Ref<rt::Collider> slideObstacle_;  // the obstacle being gone round
  float slideSide_ = 0;                  // +1 round its right, -1 round its left
  void PlayFootSound();
  void RoarSound();
  void LongRoarSound();
  void GameEnd();
  void Customize();

  // Combat (LionCombat.cpp, LionHunt.cpp).
  void Attack();
  void FireAttack();
  void HuntAttack();
  void TargetFound(rt::Transform* target);
  void StopHunt();
  void EndHuntAttack();
  void Eat();
  void DeActivateFood();
  void OnDeath();
  // Killed: from then on the lion neither moves nor strikes.
  bool IsDead() const;

  // Steps of the frame, public for tests.
  void FlyController();
  void StaminaController();

  void OnCreate() override;
  void OnBegin() override;
  void OnDisable() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnTriggerEnter(rt::Collider& other) override;
  void OnTriggerLeave(rt::Collider& other) override;
  void Describe(rt::Json& out) const override;

 private:
  rt::Routine ClawAttackCube();
  rt::Routine AttackCo(std::string AttackType);
  rt::Routine AttackingCube();
  rt::Routine FireAttacking();
  rt::Routine SearchTargetsCo();
  rt::Routine FollowTarget(rt::Ref<rt::Transform> target);
  rt::Routine LionDeathCo();
  void SubscribeGameEnd();
  void UnsubscribeGameEnd();
  void SetupFromRoster();
  float AttackSpeedFactor() const;

  int gameEndListener_ = 0;
  bool subscribed_ = false;
  int groundContacts_ = 0;                       // "Ground" colliders touching the trigger
  rt::Ref<rt::SceneObject> eaten_;               // the carcass in the jaw
  std::vector<rt::Ref<rt::SceneObject>> scan_;   // one hunt pass over the wildlife
};

// Career level 1 (the tutorial): career mode and level number 1.
bool InTutorialLevel();

}  // namespace game
