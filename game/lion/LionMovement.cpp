#include <algorithm>
#include <cmath>

#include "anim/Animator.h"
#include "camera/CameraBrain.h"
#include "core/SceneObject.h"
#include "hud/FillImageEffect.h"
#include "hud/GameUIManager.h"
#include "lion/CreatureLook.h"
#include "lion/Kavo_Health.h"
#include "lion/LionMainController.h"
#include "loop/Input.h"
#include "loop/Time.h"
#include "math/Quat.h"
#include "menus/AudioManager.h"
#include "menus/MainMenu.h"
#include "physics/BoxCollider.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "physics/RigidBody.h"
#include "prefs/Prefs.h"
#include "profile/PlayerData.h"
#include "profile/PlayerDataScript.h"
#include "profile/XpManager.h"
#include "rewards/AchievementManager.h"
#include "rewards/DailyTaskManager.h"
#include "session/FoodCheck.h"
#include "session/GameManager.h"
#include "session/PlayerManager.h"
#include "wildlife/CoinsSpawner.h"

namespace game {
namespace {

constexpr float kTurnRate = 5.0f;          // fraction of the turn per second
constexpr float kDeadZone = 0.1f;
constexpr float kRunThreshold = 0.8f;
constexpr float kStaminaDrain = 5.0f;      // per second while running
constexpr float kStaminaPause = 3.0f;      // seconds before recovery
constexpr float kStaminaRecovery = 15.0f;  // per second
// Travel counted per second of play (a 60th of this per frame at 60 fps), so
// the tally does not depend on the frame rate.
constexpr float kDistancePerSecond = 60.0f / 300.0f;
constexpr float kFallHeight = -13.0f;
constexpr float kSlideMinSpeed = 0.5f;  // m/s; slower than this nothing is wedged
constexpr float kObstacleSkin = 0.15f;  // m ahead of the body's front that count as touching
constexpr float kHeadOn = 0.4f;         // share of the speed left along an obstacle met square

}  // namespace

bool InTutorialLevel() {
  return rt::Prefs::GetInt("ModeToPlay", 1) == 0 && MainMenu::levelNumber == 1;
}

float LionMainController::AttackSpeedFactor() const { return My_Data ? My_Data->getAttackSpeed() : 1.0f; }

void LionMainController::SetupFromRoster() {
  Collection = PlayerManager::instance && PlayerManager::instance->playerData ? PlayerManager::instance->playerData
                                                                              : &PlayerDataScript::Get();
  My_Data = Collection->getPlayerData(-1);
}

void LionMainController::OnCreate() {
  Stamina = FillBar{};
  SetupFromRoster();
  _rb = gameObject().GetComponent<rt::RigidBody>();
  animator = gameObject().GetComponent<rt::Animator>();
  My_Kavo_Health = gameObject().GetComponent<Kavo_Health>();
  if (auto* brain = rt::CameraBrain::Main()) MainCam = &brain->transform();
  if (My_Data) {
    Damage = My_Data->GetAtk();
    if (animator) {
      animator->SetFloat("SpeedMultiplier", My_Data->getMobility());
      animator->SetFloat("AtkMultiplier", My_Data->getAttackSpeed());
    }
  }

  RegisterOperation("ApplyUpForces", [this] { ApplyUpForces(); });
  RegisterOperation("PlayFootSound", [this] { PlayFootSound(); });
  RegisterOperation("RoarSound", [this] { RoarSound(); });
  RegisterOperation("LongRoarSound", [this] { LongRoarSound(); });
  RegisterOperation("Drink", [this] { Drink(); });
  RegisterOperation("OnDeath", [this] { OnDeath(); });
  RegisterOperation("DeActivateFood", [this] { DeActivateFood(); });
  RegisterOperation("StopHunt", [this] { StopHunt(); });
  scan_.reserve(32);
}

void LionMainController::OnBegin() {
  myFoodCheck = gameObject().GetComponentInChildren<FoodCheck>(true);
  Customize();
  if (My_Data && My_Kavo_Health) {
    float h = My_Data->GetHealth();
    My_Kavo_Health->Health.MaxValue = h;
    My_Kavo_Health->Health.CurrentValue = h;
    if (auto* ui = GameUIManager::Instance) {
      if (ui->HealthBar) ui->HealthBar->FillAmountDirect(My_Kavo_Health->Health);
      ui->SetHealthFill(My_Kavo_Health->Health);
    }
  }
  if (My_Data) {
    Stamina.MaxValue = My_Data->GetStamina();
    Stamina.CurrentValue = Stamina.MaxValue;
  }
  SubscribeGameEnd();
  // New coin bags are placed around the lion of the level.
  if (CoinsSpawner::Instance) CoinsSpawner::Instance->SetPlayerForCoins(&gameObject());
}

void LionMainController::OnDisable() { UnsubscribeGameEnd(); }

void LionMainController::SubscribeGameEnd() {
  if (subscribed_) return;
  gameEndListener_ = GameManager::OnGameEnd.Add([this] { GameEnd(); });
  subscribed_ = true;
}

void LionMainController::UnsubscribeGameEnd() {
  if (!subscribed_) return;
  GameManager::OnGameEnd.Remove(gameEndListener_);
  subscribed_ = false;
}

void LionMainController::Customize() {
  if (!My_Data) return;
  if (myRenderer) myRenderer->material = My_Data->LionMat;
  if (myWingsRenderer) myWingsRenderer->material = My_Data->WingsMat;
}

void LionMainController::OnFrame() {
  if (hasTarget) return;  // the hunt leap steers
  const float dt = rt::Time::deltaTime();
  // A dead lion lies where it fell: the stick neither turns it nor counts as travel.
  const bool dead = IsDead();
  const float h = dead ? 0.0f : rt::Input::GetAxis("Horizontal");
  const float v = dead ? 0.0f : rt::Input::GetAxis("Vertical");

  if (!MainCam)
    if (auto* brain = rt::CameraBrain::Main()) MainCam = &brain->transform();
  rt::Vec3 camF = MainCam ? MainCam->forward() : rt::Vec3::Forward();
  rt::Vec3 camR = MainCam ? MainCam->right() : rt::Vec3::Right();
  const float x = v * camF.x + h * camR.x;
  const float z = v * camF.z + h * camR.z;
  if (std::sqrt(x * x + z * z) > kDeadZone) {
    rt::Quat want = rt::Quat::LookRotation({x, 0, z}, rt::Vec3::Up());
    transform().SetRotation(rt::Slerp(transform().rotation(), want, kTurnRate * dt));
  }

  Velocity = std::sqrt(h * h + v * v);
  DistTravelled += Velocity * kDistancePerSecond * dt;
  if (CurrentState == State::Fly) FlyController();
  StaminaController();
  if (animator) animator->SetFloat("vertical", Velocity);
}

void LionMainController::OnPhysicsStep() { SlideAlongObstacles(); }

// Root motion drives the body straight along its facing. Met head-on, a thin
// trunk or a wall would hold the lion there for as long as the stick is held:
// the part of the speed that goes into the obstacle is turned along it, and
// a head-on meeting goes round on the side away from the obstacle's middle.
void LionMainController::SlideAlongObstacles() {
  if (!_rb || _rb->isKinematic() || CurrentState != State::Ground) return;
  const rt::Vec3 v = _rb->velocity();
  const rt::Vec3 flat{v.x, 0, v.z};
  const float speed = flat.Length();
  if (speed < kSlideMinSpeed) return;
  const rt::Vec3 dir = flat / speed;
  const rt::Vec3 side = rt::Cross(rt::Vec3::Up(), dir);  // to the right of the motion
  const rt::Vec3 half = _BoxCollider ? _BoxCollider->size * 0.5f : rt::Vec3{0.45f, 0.55f, 1.15f};
  const float height = _BoxCollider ? _BoxCollider->center.y : 0.55f;
  const float reach = half.z + speed * rt::Time::fixedDeltaTime() + kObstacleSkin;
  const rt::Vec3 base = transform().position() + rt::Vec3{0, height, 0};
  rt::RaycastHit best;
  bool blocked = false;
  for (float k : {-0.9f, 0.0f, 0.9f}) {
    rt::RaycastHit h;
    if (!rt::Physics::Raycast(base + side * (k * half.x), dir, reach, h) || !h.collider) continue;
    const rt::SceneObject& o = h.collider->gameObject();
    if (!h.collider->isStatic || o.CompareTag("Ground") || o.transform().IsChildOf(transform())) continue;
    if (!blocked || h.distance < best.distance) best = h;
    blocked = true;
  }
  if (!blocked) {
    slideObstacle_.reset();
    return;
  }
  const rt::Vec3 n = rt::Vec3{best.normal.x, 0, best.normal.z}.Normalized();
  const float into = rt::Dot(flat, n);
  if (n.SqrLength() < 0.5f || into >= 0) return;
  const rt::Vec3 projected = flat - n * into;
  // The way round is chosen when the obstacle is met and kept while it
  // blocks, so the lion does not dither in front of a round trunk: the way
  // the meeting angle gives, or round the side away from the obstacle's
  // middle when it is met square.
  if (slideObstacle_.get() != best.collider) {
    slideObstacle_ = best.collider;
    if (projected.Length() >= kHeadOn * speed) {
      slideSide_ = rt::Dot(projected, side) >= 0 ? 1.0f : -1.0f;
    } else {
      const rt::Vec3 toMiddle = best.collider->transform().position() - transform().position();
      slideSide_ = rt::Dot(toMiddle, side) > 0 ? -1.0f : 1.0f;
    }
  }
  rt::Vec3 t = rt::Cross(rt::Vec3::Up(), n);
  if (rt::Dot(t, side) * slideSide_ < 0) t = t * -1.0f;
  const rt::Vec3 along = t * std::max(projected.Length(), kHeadOn * speed);
  _rb->SetVelocity({along.x, v.y, along.z});
}

void LionMainController::StaminaController() {
  const float dt = rt::Time::deltaTime();
  StaminaInc = CurrentState == State::Ground ? Velocity : 0.0f;
  if (CurrentState == State::Ground && Velocity > kRunThreshold) {
    useStamina = CanRun;
    if (CanRun) {
      Stamina.IncValue(-kStaminaDrain * dt);
      ReloadTime = 0;
      return;
    }
  } else {
    useStamina = false;
  }
  if (Stamina.CurrentValue == 0.0f)
    CanRun = false;
  else if (Stamina.CurrentValue > Stamina.MaxValue / 2)
    CanRun = true;
  ReloadTime += dt;
  if (ReloadTime > kStaminaPause && Stamina.CurrentValue < Stamina.MaxValue)
    Stamina.IncValue(kStaminaRecovery * dt);
}

void LionMainController::FlyController() {
  const float dt = rt::Time::deltaTime();
  if (Wings)
    if (auto* wingAnim = Wings->GetComponent<rt::Animator>()) wingAnim->SetBool("fly", true);
  transform().Translate(rt::Vec3::Forward() * (Velocity * FlySpeed * dt));
  if (AllowFly) {
    float target = GameUIManager::Instance ? GameUIManager::Instance->GetFlySliderValue() : kFallHeight;
    transform().Translate(rt::Vec3::Up() * ((target - transform().position().y) * 0.5f * dt));
  }
  // Toggled down while the trigger already touches the ground: no new contact
  // will come, so it lands now.
  if (isFalling && groundContacts_ > 0) FlightEnded();
}

void LionMainController::Jump(bool Attack) {
  (void)Attack;
  if (animator) animator->SetTrigger("Jump");
}

void LionMainController::Drink() {
  if (animator) animator->SetTrigger("Drink");
}

void LionMainController::FlyButton(bool isFlying) {
  if (isFlying) {
    if (_rb) _rb->SetUseGravity(false);
    if (animator) animator->applyRootMotion = false;
    CurrentState = State::Fly;
    if (_BoxCollider) _BoxCollider->SetEnabled(false);
    if (animator) animator->SetBool("Fly", true);
    if (_rb) _rb->SetVelocity({});
    isFalling = false;
  } else {
    if (_rb) _rb->SetUseGravity(true);
    if (_BoxCollider) _BoxCollider->SetEnabled(true);
    if (animator) animator->SetBool("Fly", false);
    if (_rb) _rb->SetVelocity({});
    isFalling = true;
  }
}

void LionMainController::ApplyUpForces() { AllowFly = true; }

void LionMainController::FlightEnded() {
  AllowFly = false;
  isFalling = false;
  CurrentState = State::Ground;
  if (animator) {
    animator->applyRootMotion = true;
    animator->SetTrigger("HasLanded");
  }
  if (Wings)
    if (auto* wingAnim = Wings->GetComponent<rt::Animator>()) wingAnim->SetBool("fly", false);
  if (auto* ui = GameUIManager::Instance) {
    if (!InTutorialLevel()) ui->AttackButtonsSet(true);
    ui->FlyUpSprite(true);
  }
}

void LionMainController::OnTriggerEnter(rt::Collider& other) {
  if (!other.gameObject().CompareTag("Ground")) return;
  ++groundContacts_;
  if (isFalling) FlightEnded();
}

void LionMainController::OnTriggerLeave(rt::Collider& other) {
  if (other.gameObject().CompareTag("Ground") && groundContacts_ > 0) --groundContacts_;
}

void LionMainController::SetKinematic(bool Active) {
  if (_rb) _rb->SetIsKinematic(Active);
}

void LionMainController::PlayFootSound() { PlaySound("FootSteps"); }
void LionMainController::RoarSound() { PlaySound("Roar"); }
void LionMainController::LongRoarSound() { PlaySound("Long Roar"); }

void LionMainController::GameEnd() {
  const int d = static_cast<int>(DistTravelled);
  if (AchievementManager::Instance) AchievementManager::Instance->AchProgress(18, d);
  if (DailyTaskManager::Instance) DailyTaskManager::Instance->Inc(taskType::Travel, d);
}

void LionMainController::Describe(rt::Json& out) const {
  const rt::Vec3 p = transform().position();
  const rt::Vec3 e = transform().eulerAngles();
  out["position"] = {p.x, p.y, p.z};
  out["rotation"] = {e.x, e.y, e.z};
  out["state"] = CurrentState == State::Ground ? "Ground" : CurrentState == State::Fly ? "Fly" : "Dead";
  out["health"] = My_Kavo_Health ? My_Kavo_Health->Health.CurrentValue : 0.0f;
  out["maxHealth"] = My_Kavo_Health ? My_Kavo_Health->Health.MaxValue : 0.0f;
  out["stamina"] = Stamina.CurrentValue;
  out["maxStamina"] = Stamina.MaxValue;
  out["canRun"] = CanRun;
  out["useStamina"] = useStamina;
  out["velocity"] = Velocity;
  out["distTravelled"] = DistTravelled;
  out["reloadTime"] = ReloadTime;
  out["allowFly"] = AllowFly;
  out["isFalling"] = isFalling;
  out["isHunting"] = isHunting;
  out["hasTarget"] = hasTarget;
  out["attackNum"] = AttackNum;
  out["damage"] = Damage;
  out["dead"] = My_Kavo_Health ? My_Kavo_Health->isdead : false;
}

}  // namespace game
