#pragma once
// One wild animal's mind: a state machine re-chosen every physics step from
// the distance to its target. Wild animals chase and bite; the others wander,
// flee and freeze. Death credits the player and tells the spawner and the
// objectives.
#include "core/Component.h"
#include "core/Object.h"
#include "loop/Routine.h"
#include "math/Vec.h"
#include "profile/PlayerData.h"
#include "wildlife/EnemyType.h"

namespace rt {
class Animator;
class AudioSource;
class CapsuleCollider;
class NavAgent;
class SceneObject;
class Text;
class Transform;
}  // namespace rt

namespace game {

class EnemyAI : public rt::Behaviour {
 public:
  enum class enemyStates { Chase = 0, Idle = 1, Attack = 2, Scare = 3, Scare2 = 4, Die = 5 };

  int MyId = 0;
  EnemyType EnemyNameString = EnemyType::None;
  rt::Ref<rt::Transform> ThePlayer;      // the target, chosen once
  rt::Ref<rt::Text> EnemyNameText;
  float FollowRange = 10;
  float AttackRange = 3;
  float EnemyRunSpeed = 8;
  float EnemyWalkSpeed = 2;
  bool WildAnimal = false;
  StatsData Stats;                       // Health (start and maximum), Attack (its bite)
  enemyStates _currentState = enemyStates::Chase;
  rt::Ref<rt::NavAgent> _agent;
  rt::Ref<rt::Animator> _anim;
  // The speed the mind asks for; the agent moves at it times the animation's playback speed.
  void MoveAt(float speed);
  float StopDistance = 2;
  bool Scaring = false;
  bool scare1 = false;
  rt::Ref<rt::SceneObject> attackTrigger;
  static bool Dead;                      // the player's lion is dead
  bool isDead = false;
  rt::Vec3 RandomPos{};
  rt::Ref<rt::Transform> MyRefPos;       // home point
  bool isAttacking = false;
  bool isIdle = false;
  Role myRole = Role::None;
  int DamageRate = 0;
  rt::Ref<rt::SceneObject> My_Canvas;    // overhead display with the health bar
  static int CurrentPlayerDamage;
  float Distance = 0;
  float offsetDist = 5;
  float ax = 0;
  bool MarkisActivated = false;
  // The killing bite was a villain's: the death credits nobody and may cost
  // the lion its race (see LevelObjectivesChecker::CheckStillWinnable).
  bool takenByRival = false;
  rt::Ref<rt::SceneObject> LockTargetBtn;  // the pooled marker while shown

  // Body parts the death switches off, and the call it plays.
  rt::Ref<rt::CapsuleCollider> _bodyCollider;
  rt::Ref<rt::AudioSource> _call;
  rt::Ref<rt::SceneObject> _mapIcon;

  void SetInitData(int Id, rt::Transform* SpawnPos, Role role);
  void ActivateMark(bool Active, rt::Transform* player);
  void Die();
  void OnEating();

  // One pass of the state choice and its behaviour (OnPhysicsStep).
  void StateStep(float dt);
  bool activated() const { return activated_; }
  // A story or a cut-scene has the player's attention: the animals wait.
  bool HeldOff() const;

  void OnCreate() override;
  void OnEnable() override;
  void OnPhysicsStep() override;
  void Describe(rt::Json& out) const override;

 private:
  void FirstActivation();
  void PlayCall();
  void IdleStep();
  void ChaseStep();
  void AttackStep(float dt);
  void ScareStep();
  void Scare2Step();
  rt::Routine Wander();
  rt::Routine Flee();
  rt::Routine Freeze();
  rt::Routine AttackCycle();
  rt::Routine Eaten();
  void ApplyPace();

  bool activated_ = false;
  float moveSpeed_ = 0;  // 0: the agent keeps its own speed
};

}  // namespace game
