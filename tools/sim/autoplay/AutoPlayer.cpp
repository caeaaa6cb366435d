#include "autoplay/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Autopilot.h"
#include "Bridge.h"
#include "core/Hooks.h"
#include "core/SceneObject.h"
#include "hud/GameUIManager.h"
#include "ui/Button.h"
#include "lion/Kavo_Health.h"
#include "lion/LionMainController.h"
#include "lion/LionesFollow.h"
#include "session/FoodCheck.h"
#include "session/GameManager.h"
#include "session/GameTutorial.h"
#include "session/LevelObjectivesChecker.h"
#include "session/TimeManager.h"
#include "wildlife/EnemyAI.h"
#include "wildlife/EnemyManager.h"

namespace sim {
namespace {

using game::EnemyAI;
using game::LionMainController;

// How the bot plays: the figures a careful thumb keeps to.
constexpr float kClawReach = 2.8f;     // the claw zone reaches 2.6 m ahead of the lion's centre
constexpr float kFireReach = 6.0f;     // the breath reaches 6.4 m
constexpr float kHuntFrom = 9.0f;      // a leap is worth its recharge beyond this
constexpr float kClawFinish = 45.0f;   // ... or on a foe that claws would not finish soon
constexpr float kHuntTo = 60.0f;       // marks show within 80 m; nearer ones are reached sooner
constexpr float kThreatRange = 7.0f;   // a biting animal this close is fought first
constexpr float kEatBelow = 0.3f;      // share of health under which a carcass is worth the walk
constexpr float kCarcassRange = 45.0f;
constexpr float kRetreatBelow = 0.3f;  // share of health under which a biting foe is left until the hunt is back
constexpr float kRetreatMargin = 6.0f; // beyond its follow range a foe gives up the chase
constexpr float kFamilyLead = 14.0f;   // the follower is waited for beyond this
constexpr double kFamilyPatience = 3.0;

float Flat(rt::Vec3 a, rt::Vec3 b) { return std::hypot(b.x - a.x, b.z - a.z); }

rt::Vec3 Position(const EnemyAI& ai) { return ai.transform().position(); }

bool Alive(const EnemyAI* ai) { return ai && !ai->isDead && ai->gameObject().activeInHierarchy(); }

// A carcass the lion can still eat: a dead animal whose food is out.
bool Edible(const EnemyAI& ai) {
  if (!ai.isDead || !ai.gameObject().activeInHierarchy()) return false;
  const auto* health = ai.gameObject().GetComponent<game::Kavo_Health>();
  return health && health->DeathObject && health->DeathObject->activeSelf();
}

template <typename F>
void ForEachLiving(F&& f) {
  auto* em = game::EnemyManager::Instance;
  if (!em) return;
  for (int k = 0; k < em->EnemyCount(); ++k)
    if (rt::SceneObject* o = em->EnemyAt(k))
      if (auto* ai = o->GetComponent<EnemyAI>(); Alive(ai)) f(*ai);
}

float Health(const EnemyAI& ai) {
  const auto* h = ai.gameObject().GetComponent<game::Kavo_Health>();
  return h ? h->Health.CurrentValue : 0.0f;
}

// The ability button of that kind can be pressed now.
bool Ready(game::GameUIManager::_buttonType kind) {
  auto* ui = game::GameUIManager::Instance;
  const auto k = static_cast<size_t>(kind);
  return ui && k < ui->Buttons.size() && ui->Buttons[k].Btn && ui->Buttons[k].Btn->IsInteractable();
}

bool Shown(const rt::Ref<rt::SceneObject>& o) { return o && o->activeInHierarchy(); }

float HealthShare(const LionMainController& lion) {
  const auto* h = lion.My_Kavo_Health.get();
  return h && h->Health.MaxValue > 0 ? h->Health.CurrentValue / h->Health.MaxValue : 0.0f;
}

}  // namespace

bool AutoPlayer::Every(double now, double& next, double interval) {
  if (now < next) return false;
  next = now + interval;
  return true;
}

void AutoPlayer::Step(double now) {
  thumb_ = {};
  Watch(now);
  if (result_.finished) return;
  if (result_.level == 1) PlayTutorial(now);
  else PlayLevel(now);
}

void AutoPlayer::Watch(double now) {
  if (result_.finished) return;  // the figures are the level's, not the next scene's
  auto* gm = game::GameManager::Instance;
  LionMainController* lion = gm ? gm->My_BlendTreeController.get() : nullptr;
  if (lion && lion->My_Kavo_Health) {
    const auto& bar = lion->My_Kavo_Health->Health;
    if (lastHealth_ >= 0 && bar.CurrentValue < lastHealth_) result_.damageTaken += lastHealth_ - bar.CurrentValue;
    lastHealth_ = bar.CurrentValue;
    result_.health = bar.CurrentValue;
    result_.maxHealth = bar.MaxValue;
    started_ = true;
  }
  if (gm) result_.kills = gm->EnemyKilled;
  if (auto* tm = game::TimeManager::Instance; tm && tm->TotalTime > 0 && result_.level > 1)
    result_.clockShare = (tm->TotalTime - tm->RemainingTime) / tm->TotalTime;
  result_.seconds = now;
  if (!started_ || !game::GameManager::IsCompleted) return;
  // The tutorial ends only at home; a career level tells its result panel which.
  auto* ui = game::GameUIManager::Instance;
  if (result_.level == 1) {
    result_.won = lion && lion->CurrentState != LionMainController::State::Dead && result_.health > 0;
  } else {
    if (!ui || !ui->isGameOver) return;  // the end is being raised this frame
    result_.won = ui->win;
  }
  result_.finished = true;
}

void AutoPlayer::Stop(double now, const char* why) {
  Watch(now);
  if (result_.finished) return;
  result_.note = why;
}

void AutoPlayer::Walk(rt::Vec3 from, rt::Vec3 goal, double now, float speed) {
  const rt::Vec3 heading = path_.Heading(from, goal, now);
  if (heading.x == 0 && heading.z == 0) return;
  const rt::Vec2 stick = Autopilot::ThumbToward(from, from + heading * 10.0f, bridge::CameraYaw());
  thumb_ = stick * speed;
}

void AutoPlayer::Face(rt::Vec3 from, rt::Vec3 at, float speed) {
  // Past the autopilot's arrival radius: aim a point beyond the target.
  rt::Vec3 d{at.x - from.x, 0, at.z - from.z};
  const float len = std::hypot(d.x, d.z);
  if (len < 1e-3f) return;
  d = d * (10.0f / len);
  thumb_ = Autopilot::ThumbToward(from, from + d, bridge::CameraYaw()) * speed;
}

EnemyAI* AutoPlayer::Threat(rt::Vec3 lion) const {
  auto* gm = game::GameManager::Instance;
  const rt::Transform* me = gm && gm->ActivePlayer ? &gm->ActivePlayer->transform() : nullptr;
  EnemyAI* best = nullptr;
  float bestD = kThreatRange;
  ForEachLiving([&](EnemyAI& ai) {
    if (!ai.WildAnimal || ai.ThePlayer.get() != me) return;
    const float d = Flat(lion, Position(ai));
    if (d < bestD) bestD = d, best = &ai;
  });
  return best;
}

EnemyAI* AutoPlayer::Quarry(rt::Vec3 lion) const {
  auto* loc = game::LevelObjectivesChecker::Instance;
  if (!loc) return nullptr;
  const auto& listed = *loc->ActiveObjective.SpecificEnemyToKill;
  // What later objectives still need: an animal is spare when more of its
  // kind live than they list.
  std::map<game::EnemyType, int> need, have;
  for (size_t k = static_cast<size_t>(loc->CurrentObjectiveIndex) + 1; k < loc->Objectives.size(); ++k)
    if (loc->Objectives[k].ObjType == game::objType::KillObj)
      for (game::EnemyType t : *loc->Objectives[k].SpecificEnemyToKill) ++need[t];
  ForEachLiving([&](EnemyAI& ai) { ++have[ai.EnemyNameString]; });

  EnemyAI* best = nullptr;
  int bestRank = 3;
  float bestD = std::numeric_limits<float>::max();
  ForEachLiving([&](EnemyAI& ai) {
    const game::EnemyType t = ai.EnemyNameString;
    int rank;
    if (!listed.empty()) {
      bool wanted = false;
      for (game::EnemyType w : listed) wanted = wanted || w == t;
      rank = wanted ? 0 : 3;
    } else {
      rank = have[t] > need[t] ? 1 : 2;
    }
    const float d = Flat(lion, Position(ai));
    if (rank < bestRank || (rank == bestRank && d < bestD)) bestRank = rank, bestD = d, best = &ai;
  });
  return best;
}

void AutoPlayer::Fight(LionMainController& lion, EnemyAI& foe, double now) {
  const rt::Vec3 me = lion.transform().position();
  const rt::Vec3 at = Position(foe);
  const float d = Flat(me, at);

  if (lion.isHunting) {
    // The scan is marking: tap this one as soon as its mark is out.
    if (foe.MarkisActivated && Every(now, nextTap_, 0.1)) rt::Hooks::RunAction("tap-mark", foe.MyId);
  } else if (d < kHuntTo && (d > kHuntFrom || Health(foe) > kClawFinish) && Every(now, nextPress_, 0.5)) {
    // Far off the leap closes the gap; at the throat it is the hardest blow.
    bridge::Press("Hunt");
  }

  if (d > kClawReach) {
    if (d < 12.0f) Face(me, at, 1.0f);
    else Walk(me, at, now);
  } else {
    Face(me, at, 0.15f);  // turn to it without walking through it
  }
  if (d <= kFireReach && !lion.isHunting && Every(now, nextFire_, 0.5)) bridge::Press("Fire");
  if (d <= kClawReach + 0.4f && Every(now, nextClaw_, 1.0)) bridge::Press("Attack");
}

void AutoPlayer::PlayLevel(double now) {
  auto* gm = game::GameManager::Instance;
  auto* tm = game::TimeManager::Instance;
  auto* loc = game::LevelObjectivesChecker::Instance;
  LionMainController* lion = gm ? gm->My_BlendTreeController.get() : nullptr;
  if (!lion || !loc) return;
  if (!tm || !tm->IstimeStart) {
    // A story or a cut-scene: read on, wait for the controls.
    if (Every(now, nextRead_, 0.25)) bridge::Press("_Next_Skip");
    path_.Forget();
    return;
  }
  if (lion->hasTarget) return;  // the leap steers itself
  const rt::Vec3 me = lion->transform().position();
  EnemyAI* threat = Threat(me);

  // Badly hurt with the hunt still recharging: break off, out of the foe's
  // range (toward a carcass when there is one), and come back healed or
  // with the leap ready.
  if (threat && HealthShare(*lion) < kRetreatBelow && !lion->isHunting &&
      !Ready(game::GameUIManager::_buttonType::Hunt)) {
    const rt::Vec3 foe = Position(*threat);
    rt::Vec3 away{me.x - foe.x, 0, me.z - foe.z};
    const float len = std::max(0.1f, std::hypot(away.x, away.z));
    const float reach = threat->FollowRange + kRetreatMargin;
    Walk(me, me + away * (reach / len), now);
    return;
  }

  // Hurt, nothing at the throat and fights still ahead: eat the nearest
  // carcass (with only walking left, the clock matters more).
  bool fightsAhead = false;
  for (size_t k = static_cast<size_t>(std::max(loc->CurrentObjectiveIndex, 0)); k < loc->Objectives.size(); ++k)
    fightsAhead = fightsAhead || loc->Objectives[k].ObjType == game::objType::KillObj;
  if (HealthShare(*lion) < kEatBelow && !threat && fightsAhead) {
    EnemyAI* carcass = nullptr;
    float best = kCarcassRange;
    if (auto* em = game::EnemyManager::Instance)
      for (auto& o : em->Spawned())
        if (auto* ai = o ? o->GetComponent<EnemyAI>() : nullptr; ai && Edible(*ai))
          if (const float d = Flat(me, Position(*ai)); d < best) best = d, carcass = ai;
    if (carcass) {
      if (lion->myFoodCheck && lion->myFoodCheck->isFood) {
        if (Every(now, nextPress_, 0.5)) bridge::Press("EatButton");
      } else {
        Walk(me, Position(*carcass), now, best < 4.0f ? 0.4f : 1.0f);
      }
      return;
    }
  }

  const game::objData& obj = loc->ActiveObjective;
  EnemyAI* foe = threat ? threat : (obj.ObjType == game::objType::KillObj ? Quarry(me) : nullptr);
  if (foe) {
    Fight(*lion, *foe, now);
    return;
  }
  if (obj.ObjType != game::objType::DestinationObj) return;
  const int at = obj.ActiveDestinationIndex;
  if (at < 0 || at >= static_cast<int>(obj.Destinations.size()) || !obj.Destinations[at]) return;

  // Bring the family along: wait for a follower that lags, fetch one that stopped.
  if (loc->FamilyMember && loc->FamilyMember->activeInHierarchy())
    if (auto* follow = loc->FamilyMember->GetComponent<game::LionesFollow>(); follow && follow->enabled()) {
      const rt::Vec3 fam = loc->FamilyMember->transform().position();
      const float gap = Flat(me, fam);
      // A follower that stopped closing in (held up on a rock) is fetched.
      if (gap <= kFamilyLead || gap < familyGap_ - 0.5f) familySince_ = now, familyGap_ = gap;
      const bool stalled = now - familySince_ > kFamilyPatience;
      if (gap > follow->FollowRange * 0.8f || (gap > kFamilyLead && stalled)) {
        Walk(me, fam, now);
        return;
      }
      if (gap > kFamilyLead) return;
    }
  Walk(me, obj.Destinations[at]->transform().position(), now);
}

void AutoPlayer::PlayTutorial(double now) {
  auto* tut = game::GameTutorial::Instance;
  auto* gm = game::GameManager::Instance;
  LionMainController* lion = gm ? gm->My_BlendTreeController.get() : nullptr;
  if (!tut || !lion) return;
  const rt::Vec3 me = lion->transform().position();
  // One hint at a time: take the button it offers.
  if (Every(now, nextRead_, 0.3)) {
    if (Shown(tut->ObjectivePanel)) bridge::Press("ObjectivePanelOkButton");
    else if (Shown(tut->JoystickIntroImage)) bridge::Press("JoystickIntroOkButton");
    else if (Shown(tut->AttackButtonIntroImage)) bridge::Press("AttakIntroImageOkButton");
  }
  if (Shown(tut->Goat)) {
    auto* goat = tut->Goat->GetComponent<EnemyAI>();
    auto* health = tut->Goat->GetComponent<game::Kavo_Health>();
    const bool dead = (goat && goat->isDead) || (health && health->isdead);
    if (!dead) {
      Face(me, tut->Goat->transform().position(), 0.15f);
      if (Every(now, nextClaw_, 1.1)) bridge::Press("ClawAttackButton");
      if (Every(now, nextFire_, 2.1)) bridge::Press("FireButton");
      return;
    }
    if (Every(now, nextPress_, 0.5)) bridge::Press("EatButton");
    return;
  }
  if (Every(now, nextPress_, 0.5)) {
    if (Shown(tut->JumpButton)) bridge::Press("JumpButton");
    if (Shown(tut->FlyButton)) bridge::Press("FlyButton");
  }
  for (const auto* trigger : {&tut->Trigger1st, &tut->FlyTrigger1, &tut->HomeTrigger})
    if (Shown(*trigger) && !Shown(tut->ObjectivePanel)) {
      const rt::Vec3 goal = (*trigger)->transform().position();
      // In the air the mesh is no guide: fly straight.
      if (lion->CurrentState == LionMainController::State::Fly) Face(me, goal, 1.0f);
      else Walk(me, goal, now);
      return;
    }
}

}  // namespace sim
