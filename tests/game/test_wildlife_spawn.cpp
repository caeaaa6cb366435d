/*
 * Tests how EnemyManager turns a list of species into placed, numbered animals with roles, and how
 * that list changes as they die. Spawn passes the species, the given points and the villain and
 * prey species to SpawnEnemies, which places the animals at once with their minds off. Those minds
 * are then switched on over the following frames, one per frame, and the family member appears
 * after the last. An index into the manager's list is valid only until the next death, so tests
 * keep pointers to animals they need afterwards.
 */
#include <string>
#include <vector>

#include "CreatureFixture.h"
#include "session/LevelObjectivesChecker.h"
#include "wildlife/EnemyManager.h"

namespace {

using game::EnemyAI;
using game::EnemyManager;
using game::EnemyType;
using game::Role;

class Spawner : public CreatureTest {
 protected:
  void SetUp() override {
    CreatureTest::SetUp();
    Ground();
    // The fixture keeps the manager's component, and each test fills its spawn points before it
    // calls Spawn.
    em = game::BuildEnemyManager()->GetComponent<EnemyManager>();
  }
  rt::Transform* Point(const std::string& name, rt::Vec3 at) {
    rt::BuildScope scope;
    auto* o = rt::SceneObject::Create(name);
    o->transform().SetPosition(at);
    return &o->transform();
  }
  void StandardPoints(int n) {
    // The points stand 20 units apart from x = 50 on, so three of them lie at 50, 70 and 90, clear
    // of the given points near x = 0.
    for (int k = 0; k < n; ++k) em->SpawnPoses.emplace_back(Point("Std" + std::to_string(k), {50.0f + 20 * k, 0, 0}));
  }
  EnemyAI* AI(int index) { return em->EnemyAt(index)->GetComponent<EnemyAI>(); }
  // A level object holding an inactive family member.
  rt::SceneObject* FamilyInLevel() {
    rt::BuildScope scope;
    auto* level = rt::SceneObject::Create("Level");
    auto* fam = rt::SceneObject::Create("Mate", level);
    // Hidden at first, so finding it active later shows that the spawner brought it out.
    fam->SetActive(false);
    auto* lo = level->AddComponent<game::LevelObjectivesChecker>();
    lo->FamilyMember = fam;
    return fam;
  }
  // With both species left at None no animal gets a role, which suits the tests that only look at
  // placing or order.
  void Spawn(const std::vector<EnemyType>& types, const std::vector<rt::Transform*>& given,
             EnemyType villain = EnemyType::None, EnemyType prey = EnemyType::None) {
    em->SpawnEnemies(types, given, villain, 1, prey, 1, nullptr);
  }
  EnemyManager* em = nullptr;
};

TEST_F(Spawner, GivenPointsFirstThenRandomStandardOnesThatAreUsedUp) {
  StandardPoints(3);
  rt::Transform* g0 = Point("G0", {0, 0, 10});
  rt::Transform* g1 = Point("G1", {0, 0, 20});
  // Three animals for two given points: the first two take those in order, and the third takes one
  // of the three standard points, leaving two.
  Spawn({EnemyType::Zebra, EnemyType::Goat, EnemyType::Sheep}, {g0, g1});
  ASSERT_EQ(em->EnemyCount(), 3);
  EXPECT_EQ(em->EnemyAt(0)->transform().position(), g0->position());
  EXPECT_EQ(em->EnemyAt(1)->transform().position(), g1->position());
  EXPECT_EQ(AI(0)->EnemyNameString, EnemyType::Zebra);
  EXPECT_EQ(AI(2)->EnemyNameString, EnemyType::Sheep);
  // An animal's id equals its index in the manager's list, a rule that later deaths have to keep.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(AI(k)->MyId, k);
  EXPECT_EQ(em->SpawnPoses.size(), 2u);
  EXPECT_EQ(AI(0)->MyRefPos.get(), g0);
  EXPECT_TRUE(Logged("Given Pos EnemyIndex i : 1"));
  EXPECT_TRUE(Logged("Given Pos PositionIndex i : 1"));
  EXPECT_TRUE(Logged("Standard Pos EnemyIndex i : 2"));
}

TEST_F(Spawner, TheLastStandardPointIsUsedOnlyWhenItIsTheOnlyOneLeft) {
  StandardPoints(2);
  rt::Transform* first = em->SpawnPoses[0].get();
  rt::Transform* second = em->SpawnPoses[1].get();
  // The random pick leaves out the last point while others remain. With two points the first
  // animal must therefore get index 0 and the second the one left over, which makes the result
  // certain.
  Spawn({EnemyType::Zebra, EnemyType::Goat}, {});
  EXPECT_EQ(em->EnemyAt(0)->transform().position(), first->position());
  EXPECT_EQ(em->EnemyAt(1)->transform().position(), second->position());
  EXPECT_TRUE(Logged("Standard Pos PositionIndex j : 0"));
  EXPECT_TRUE(em->SpawnPoses.empty());
}

TEST_F(Spawner, WhenStandardPointsRunOutTheRestStandBesideTheLastOne) {
  StandardPoints(1);
  const rt::Vec3 p = em->SpawnPoses[0]->position();
  Spawn({EnemyType::Zebra, EnemyType::Goat, EnemyType::Sheep}, {});
  ASSERT_EQ(em->EnemyCount(), 3);
  EXPECT_EQ(em->EnemyAt(0)->transform().position(), p);
  for (int k = 1; k < 3; ++k) {
    // The animals without a point of their own stand three units from the last one used, each in a
    // different place.
    const float d = rt::Distance(em->EnemyAt(k)->transform().position(), p);
    EXPECT_NEAR(d, 3.0f, 0.01f);
  }
  EXPECT_NE(em->EnemyAt(1)->transform().position(), em->EnemyAt(2)->transform().position());
  EXPECT_TRUE(Logged("EnemyManager: no standard spawn point left for animal 1 (Goat); placed beside the last point used"));
}

TEST_F(Spawner, RolesGoBySpeciesAndPreyHuntTheFirstVillain) {
  FamilyInLevel();
  StandardPoints(5);
  // Each animal of the named species gets the role, so both hyenas are villains and both gazelles
  // prey, while the zebra has none.
  Spawn({EnemyType::Gazelle, EnemyType::Hyena, EnemyType::Zebra, EnemyType::Hyena, EnemyType::Gazelle}, {},
        EnemyType::Hyena, EnemyType::Gazelle);
  const Role want[5] = {Role::Prey, Role::Villain, Role::None, Role::Villain, Role::Prey};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(AI(k)->myRole, want[k]) << k;
  ASSERT_EQ(em->Villain.size(), 2u);
  ASSERT_EQ(em->Prey.size(), 2u);
  EXPECT_EQ(em->Villain[0].get(), &em->EnemyAt(1)->transform());
  // The five minds need five frames to start; the two extra frames let the last one find its
  // target.
  Frames(7);
  EXPECT_EQ(AI(0)->ThePlayer.get(), &em->EnemyAt(1)->transform());  // prey -> first villain
  // The second gazelle also hunts animal 1 and not the other hyena at index 3.
  EXPECT_EQ(AI(4)->ThePlayer.get(), &em->EnemyAt(1)->transform());
  EXPECT_EQ(AI(1)->ThePlayer.get(), &em->EnemyAt(0)->transform());  // villain -> first prey
}

TEST_F(Spawner, MindsStartOnePerFrameAndTheFamilyAppearsAfterTheLast) {
  rt::SceneObject* family = FamilyInLevel();
  StandardPoints(3);
  Spawn({EnemyType::Zebra, EnemyType::Goat, EnemyType::Sheep}, {});
  // Spawning alone starts no mind, so the first frame is what wakes animal 0.
  for (int k = 0; k < 3; ++k) EXPECT_FALSE(AI(k)->enabled());
  Frames(1);
  EXPECT_TRUE(AI(0)->enabled());
  EXPECT_FALSE(AI(1)->enabled());
  Frames(1);
  EXPECT_TRUE(AI(1)->enabled());
  // Two of the three are awake here, so the family must still wait.
  EXPECT_FALSE(family->activeSelf());
  Frames(1);
  EXPECT_TRUE(AI(2)->enabled());
  EXPECT_TRUE(family->activeSelf());
}

TEST_F(Spawner, AnEmptyListShowsTheFamilyAtOnce) {
  rt::SceneObject* family = FamilyInLevel();
  Spawn({}, {});
  EXPECT_TRUE(family->activeSelf());
}

TEST_F(Spawner, AnAnimalKilledBeforeItsTurnStaysStillAndTheNextStillStarts) {
  StandardPoints(3);
  Spawn({EnemyType::Zebra, EnemyType::Goat, EnemyType::Sheep}, {});
  // The pointer is taken before the kill, because afterwards AI(0) is the goat.
  EnemyAI* zebra = AI(0);
  zebra->gameObject().GetComponent<game::Kavo_Health>()->ApplyDamage(1000);
  ASSERT_EQ(em->EnemyCount(), 2);
  // The three frames cover the original three turns, so the dead zebra's place must neither wake
  // it nor hold up those behind it.
  Frames(3);
  EXPECT_FALSE(zebra->enabled());
  EXPECT_TRUE(AI(0)->enabled());  // the goat
  EXPECT_TRUE(AI(1)->enabled());  // the sheep
}

TEST_F(Spawner, ADeathRenumbersTheAnimalsBehindWithoutHealingThem) {
  StandardPoints(4);
  Spawn({EnemyType::Zebra, EnemyType::Hyena, EnemyType::Gazelle, EnemyType::Goat}, {}, EnemyType::Gazelle);
  Frames(5);
  // Both are looked up before the death, since index 1 then passes from the hyena to the gazelle.
  rt::SceneObject* dead = em->EnemyAt(1);
  rt::SceneObject* gazelle = em->EnemyAt(2);
  auto* gazelleHealth = gazelle->GetComponent<game::Kavo_Health>();
  // The gazelle is hurt before it moves up, so setting up its health afresh during the renumbering
  // would show as a recovery of 25.
  gazelleHealth->ApplyDamage(25);
  dead->GetComponent<game::Kavo_Health>()->ApplyDamage(1000);
  ASSERT_EQ(em->EnemyCount(), 3);
  EXPECT_EQ(em->RecentlyKilled.get(), dead);
  EXPECT_EQ(em->EnemyAt(1), gazelle);
  EXPECT_EQ(AI(1)->MyId, 1);
  // The goat moves from 3 to 2 in the same way; the zebra in front keeps 0.
  EXPECT_EQ(AI(2)->MyId, 2);
  EXPECT_FLOAT_EQ(gazelleHealth->Health.CurrentValue, gazelleHealth->Health.MaxValue - 25);
  EXPECT_EQ(AI(1)->myRole, Role::Villain);
}

TEST_F(Spawner, KillObjectivesPickOneLivingAnimalPerRequestedSpecies) {
  StandardPoints(5);
  Spawn({EnemyType::Goat, EnemyType::Zebra, EnemyType::Zebra, EnemyType::Hyena, EnemyType::Zebra}, {});
  // Zebras stand at 1, 2 and 4. Each request takes the next one not yet picked, in list order, so
  // two requests give 1 and 2.
  auto picked = em->GetSpecificEnemyTransforms({EnemyType::Zebra, EnemyType::Zebra});
  ASSERT_EQ(picked.size(), 2u);
  EXPECT_EQ(picked[0], em->EnemyAt(1));
  EXPECT_EQ(picked[1], em->EnemyAt(2));
  EXPECT_TRUE(Logged("GetSpecificEnemyTransforms"));
  // The second hyena and the lion have no match and are left out, so the result can be shorter
  // than the request.
  picked = em->GetSpecificEnemyTransforms({EnemyType::Hyena, EnemyType::Hyena, EnemyType::Lion});
  ASSERT_EQ(picked.size(), 1u);
  EXPECT_EQ(picked[0], em->EnemyAt(3));
}

}  // namespace
