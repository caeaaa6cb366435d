/*
 * Checks how health reacts to damage, healing and fire, and how damage zones between the lion and
 * the animals deliver it. The first group works on a bare creature and counts the damage and death
 * events through listeners. The second puts a lion and a hyena on the ground, switches zone
 * objects on and runs frames so that physics can report the contacts. One further test covers the
 * event list itself, which has to stand changes made by its own listeners.
 */
#include <vector>

#include "CreatureFixture.h"
#include "hud/FillImageEffect.h"
#include "lion/Kavo_Bullet.h"
#include "lion/Kavo_HealthBar.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/RigidBody.h"
#include "physics/SphereCollider.h"

namespace {

using game::Kavo_Health;

class Health : public CreatureTest {
 protected:
  void SetUp() override {
    CreatureTest::SetUp();
    MetaManagers();
    rt::BuildScope scope;
    auto* o = rt::SceneObject::Create("Creature");
    h = o->AddComponent<Kavo_Health>();
    h->OnDamageTaken.AddListener([this] { ++damaged; });
    h->OnDeath.AddListener([this](Kavo_Health& who) {
      ++deaths;
      fireAchAtDeath = Ach(6);  // the death event runs before the fire progress
      EXPECT_EQ(&who, h);
    });
  }
  Kavo_Health* h = nullptr;
  // The -1 stays until a death is raised, so a missing death event cannot pass for an achievement
  // count.
  int damaged = 0, deaths = 0, fireAchAtDeath = -1;
};

TEST_F(Health, DamageAndHealingStayWithinTheBar) {
  struct Case {
    float start, damage;
    bool fire;
    float end;
    int dies;
  };
  const std::vector<Case> cases = {
      {100, 30, false, 70, 0},
      {70, -50, false, 100, 0},
      {10, 10, true, 0, 1},
      {10, 500, false, 0, 1},
  };
  // Healing is negative damage: 70 + 50 is held at 100, and 10 - 500 at 0. Every row expects one
  // damage event, the healing one too.
  for (const Case& c : cases) {
    h->SetEnabled(false);
    h->SetEnabled(true);  // a fresh, living bar
    h->SetHealth(100);
    // Written straight to the bar after SetHealth has fixed the maximum at 100, so the starting
    // value raises no event. The counters are cleared last for the same reason.
    h->Health.CurrentValue = c.start;
    damaged = deaths = 0;
    h->ApplyDamage(c.damage, c.fire);
    EXPECT_FLOAT_EQ(h->Health.CurrentValue, c.end) << c.start << " - " << c.damage;
    EXPECT_EQ(damaged, 1);
    EXPECT_EQ(deaths, c.dies);
    EXPECT_EQ(h->isdead, c.dies == 1);
  }
}

TEST_F(Health, AKillingFlameRoastsAndAdvancesTheFireAchievements) {
  h->SetHealth(100);
  h->Health.CurrentValue = 10;
  const int a6 = Ach(6), a15 = Ach(15), a26 = Ach(26);
  h->ApplyDamage(10, true);
  EXPECT_TRUE(h->isRoasted);
  EXPECT_EQ(Ach(6), a6 + 1);
  EXPECT_EQ(Ach(15), a15 + 1);
  EXPECT_EQ(Ach(26), a26 + 1);
  // The listener saw the old count, which proves that death is raised before the achievement
  // advances.
  EXPECT_EQ(fireAchAtDeath, a6);
}

TEST_F(Health, AnEarlierBurnStillCountsWhenAClawKills) {
  h->SetHealth(100);
  const int a6 = Ach(6);
  h->ApplyDamage(20, true);
  // The flame leaves 80 and the claw finishes it. The mark from the earlier burn decides, not the
  // kind of the last hit.
  h->ApplyDamage(200, false);
  EXPECT_EQ(Ach(6), a6 + 1);
  // A plain kill does not.
  h->SetEnabled(false);
  h->SetEnabled(true);
  // Cleared by hand, so that the burn of the first life cannot count for the second.
  h->isRoasted = false;
  h->SetHealth(50);
  h->ApplyDamage(50);
  EXPECT_EQ(Ach(6), a6 + 1);
}

TEST_F(Health, NothingHappensToTheDead) {
  h->SetHealth(40);
  h->ApplyDamage(40);
  // Cleared after the kill, so that what follows is counted alone. Neither a further hit nor
  // healing may raise an event or bring the creature back.
  damaged = deaths = 0;
  h->ApplyDamage(10);
  h->ApplyDamage(-30);
  EXPECT_EQ(damaged, 0);
  EXPECT_EQ(deaths, 0);
  EXPECT_FLOAT_EQ(h->Health.CurrentValue, 0);
}

// Listeners that change the list while it is raised: one removes itself,
// one removes a later one, one adds another; nothing is copied or skipped.
TEST_F(Health, ListenersMayChangeTheListWhileItIsRaised) {
  game::HealthEvents ev;
  std::vector<int> ran;
  int self = 0, later = 0;
  bool added = false;
  // The id is known only once AddListener has returned, so the listener captures the variable by
  // reference and reads it when it runs.
  self = ev.AddListener([&] { ran.push_back(1); ev.RemoveListener(self); });
  ev.AddListener([&] {
    ran.push_back(2);
    ev.RemoveListener(later);
    // The flag limits this to one addition; otherwise the second raise would leave three listeners
    // instead of two.
    if (!added) ev.AddListener([&] { ran.push_back(4); });
    added = true;
  });
  later = ev.AddListener([&] { ran.push_back(3); });
  ev.Invoke(*h);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));  // the removed one stops at once, the added one waits
  EXPECT_EQ(ev.ListenerCount(), 2);
  ran.clear();
  ev.Invoke(*h);
  EXPECT_EQ(ran, (std::vector<int>{2, 4}));
  ev.RemoveAllListeners();
  ran.clear();
  ev.Invoke(*h);
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(ev.ListenerCount(), 0);
}

// Damage zones between the lion and an animal.
class Zones : public CreatureTest {
 protected:
  // Runs frames after placing both, so that they are set up and standing before a zone is switched
  // on.
  void SetUp() override {
    CreatureTest::SetUp();
    Ground();
    lion = Lion({0, 0, 0});
    hyena = Animal(game::EnemyType::Hyena, {0, 0, 1.8f}, 180, false);  // mind off: it stands
    Frames(2);
  }
  float HyenaHealth() { return hyena->gameObject().GetComponent<Kavo_Health>()->Health.CurrentValue; }
  float LionHealth() { return lion->My_Kavo_Health->Health.CurrentValue; }
  game::LionMainController* lion = nullptr;
  game::EnemyAI* hyena = nullptr;
};

TEST_F(Zones, TheClawHurtsWhatIsInsideOncePerSwitchOn) {
  const float full = HyenaHealth();
  lion->EnemyDamageBox->SetActive(true);
  Frames(10);
  // Ten frames inside cost one hit. Switching the box off and on again starts a new contact, hence
  // the second hit below.
  EXPECT_FLOAT_EQ(HyenaHealth(), full - lion->Damage);  // staying inside does not repeat
  lion->EnemyDamageBox->SetActive(false);
  Frames(2);
  lion->EnemyDamageBox->SetActive(true);
  Frames(3);
  EXPECT_FLOAT_EQ(HyenaHealth(), full - 2 * lion->Damage);
  EXPECT_FLOAT_EQ(LionHealth(), lion->My_Kavo_Health->Health.MaxValue);  // never itself
}

TEST_F(Zones, AnAnimalsBiteHurtsTheLionOnceThoughTheLionEntersWithTwoColliders) {
  const float full = LionHealth();
  hyena->attackTrigger->SetActive(true);
  Frames(5);
  EXPECT_FLOAT_EQ(LionHealth(), full - hyena->Stats.Attack);
  EXPECT_FLOAT_EQ(HyenaHealth(), hyena->Stats.Health);
}

TEST_F(Zones, AnimalsNeverHurtEachOther) {
  // The zebra stands 1.8 behind the hyena, as far from it as the lion is in front, so distance
  // alone does not spare it.
  game::EnemyAI* other = Animal(game::EnemyType::Zebra, {0, 0, 3.6f}, 0, false);
  Frames(2);
  const float zebra = other->gameObject().GetComponent<Kavo_Health>()->Health.CurrentValue;
  hyena->attackTrigger->SetActive(true);
  Frames(5);
  EXPECT_FLOAT_EQ(other->gameObject().GetComponent<Kavo_Health>()->Health.CurrentValue, zebra);
}

TEST_F(Zones, TheFireZoneRoastsWhatItHurts) {
  lion->EnemyFireDamageBox->SetActive(true);
  Frames(3);
  auto* hh = hyena->gameObject().GetComponent<Kavo_Health>();
  // The hit itself sets the mark; no death is needed for it.
  EXPECT_TRUE(hh->isRoasted);
  EXPECT_FLOAT_EQ(hh->Health.CurrentValue, hyena->Stats.Health - lion->Damage);
}

TEST_F(Zones, TheFloatingBarShowsOnlyNearTheLion) {
  Session(&lion->gameObject());
  Camera();
  auto* bar = hyena->My_Canvas->GetComponent<game::Kavo_HealthBar>();
  rt::SceneObject* shown = bar->FIE ? &bar->FIE->gameObject() : nullptr;
  ASSERT_NE(shown, nullptr);
  const float barHeight = hyena->My_Canvas->transform().position().y;
  // Distances measured from the bar, which floats over the animal.
  hyena->transform().SetPosition({0, 0, 29.9f});
  // The lion is lifted to the bar's height, so that the distance runs along z alone: 29.9 shows
  // the bar and 30.05 hides it. Being kinematic keeps it from falling during the frames, which
  // would lengthen the distance.
  lion->transform().SetPosition({0, barHeight, 0});
  lion->SetKinematic(true);
  Frames(2);
  EXPECT_TRUE(shown->activeSelf());
  hyena->transform().SetPosition({0, 0, 30.05f});
  Frames(2);
  EXPECT_FALSE(shown->activeSelf());
}

}  // namespace
