// The level start and end through the gameplay scene over flat ground.
#include "SessionFixture.h"
#include "cameras/CameraManager.h"
#include "lion/LionMainController.h"
#include "session/LevelObjectivesChecker.h"
#include "lion/Kavo_Health.h"
#include "session/TimeManager.h"
#include "wildlife/EnemyManager.h"

namespace {

using game::GameManager;
using game::GameUIManager;
using P = game::GameUIManager::_panelType;

TEST_F(SessionTest, CareerLevelFiveStartsOnTheGroundUnderItsSpawnPointWithTheStoryCamera) {
  StartCareer(5);
  Frames(3);
  auto* gm = GameManager::Instance;
  ASSERT_TRUE(gm && gm->ActivePlayer);
  auto* lo = game::LevelObjectivesChecker::Instance;
  ASSERT_TRUE(lo && lo->PlayerSpawnPoint);
  const rt::Vec3 spawn = lo->PlayerSpawnPoint->transform().position();
  const rt::Vec3 lion = gm->ActivePlayer->transform().position();
  EXPECT_NEAR(lion.x, spawn.x, 0.05f);
  EXPECT_NEAR(lion.z, spawn.z, 0.05f);
  EXPECT_NEAR(lion.y, 1.0f, 0.3f);  // 1 unit above the hit, then it settles
  auto* cm = game::CameraManager::Instance;
  ASSERT_TRUE(cm && cm->Active_CVC);
  EXPECT_EQ(cm->Active_CVC->name, "StoryTellCam");
  EXPECT_TRUE(GameUIManager::Instance->PanelShown(P::StoryTellPanel));
  const auto events = Events();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), "Level-Started : Mode-Career-level : 5");
  EXPECT_FALSE(game::TimeManager::Instance->IstimeStart);
}

TEST_F(SessionTest, FreeModeSpawnsTheLionAndNamesTheModeWithItsTrailingSpace) {
  StartFree();
  Frames(3);
  ASSERT_TRUE(GameManager::Instance && GameManager::Instance->ActivePlayer);
  EXPECT_TRUE(GameManager::Instance->FreeMode->activeSelf());
  EXPECT_EQ(game::CameraManager::Instance->Active_CVC->name, "StoryTellCam");
  const auto events = Events();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), "Level-Started : Mode-Free ");
}

TEST_F(SessionTest, NoGroundUnderTheSpawnPointGoesBackToTheMenuWithAClearError) {
  // Without ground there is nothing to set the lion on. The ten frames leave time for the change
  // back to scene 1, the menu.
  StartCareer(5, /*ground=*/false);
  Frames(10);
  EXPECT_TRUE(LoggedContaining(rt::LogKind::Error, "no lion could be spawned at the spawn point of career level 5"));
  EXPECT_EQ(rt::Engine::Get().scenes().activeIndex(), 1);
}

TEST_F(SessionTest, ALevelEndsOnceEvenWhenALateDeathFollowsTheWin) {
  StartCareer(5);
  Frames(3);
  auto* gm = GameManager::Instance;
  gm->EnemyKilled = 7;
  gm->GameOver(true);
  // Has to be ignored: were it taken, win would turn false and a second GameOver event would be
  // logged.
  gm->GameOver(false);
  EXPECT_TRUE(GameManager::IsCompleted);
  EXPECT_TRUE(GameUIManager::Instance->win);
  // 7 kills x 50. The parts for the level number and the seconds left, which the full win further
  // down adds, are not in this figure.
  EXPECT_EQ(GameUIManager::Instance->reward, 350);
  EXPECT_EQ(Count(rt::LogKind::Event, "GameOver Mode-Career-level:5"), 1);
}

}  // namespace

namespace {

using game::GameManager;
using game::GameUIManager;
using P = game::GameUIManager::_panelType;

// Kills the first living animal of that species, as a mortal blow would.
bool KillOne(game::EnemyType species) {
  // Walks the list in order, passing over empty entries and the dead, and returns false if there
  // is no EnemyManager or no such animal is left alive. Two calls without a frame between them
  // kill two animals only if ApplyDamage sets isDead before it returns; otherwise the second call
  // would strike the first animal again.
  auto* em = game::EnemyManager::Instance;
  if (!em) return false;
  for (auto& e : em->Enemies) {
    auto* ai = e ? e->GetComponent<game::EnemyAI>() : nullptr;
    if (ai && !ai->isDead && ai->EnemyNameString == species) {
      e->GetComponent<game::Kavo_Health>()->ApplyDamage(100000);
      return true;
    }
  }
  return false;
}

void Teleport(rt::SceneObject* o, rt::Vec3 to) {
  o->transform().SetPosition(to);
}

TEST_F(SessionTest, KillThenDestinationWinsCareerLevelFiveWithTheStatedRewardAndTimes) {
  // The win must open level 6, so the profile starts with 5 as the highest one unlocked.
  rt::Prefs::SetInt("lvlunlock", 5);
  StartCareer(5);
  auto* gm = GameManager::Instance;
  auto* ui = GameUIManager::Instance;
  auto* tm = game::TimeManager::Instance;
  Seconds(1.5f);  // the reader takes a moment; the animals are out by now
  ASSERT_TRUE(ReadStory());

  // The introduction shows the two listed hyenas: 4 s per shot, 3 shots.
  const float introStart = Now();
  EXPECT_TRUE(Logged("ActivatingKillObj"));
  EXPECT_FALSE(ui->JoyStick->activeSelf());
  // The clock starts when the introduction ends, so its start times the shots: 3 x 4 s = 12 s.
  ASSERT_TRUE(RunUntil([&] { return tm->IstimeStart; }, 20));
  EXPECT_NEAR(Now() - introStart, 12.0f, 0.1f);
  EXPECT_TRUE(ui->JoyStick->activeSelf());
  EXPECT_EQ(game::CameraManager::Instance->Active_CVC->name, "GroundCam");

  ASSERT_TRUE(KillOne(game::EnemyType::Hyena));
  ASSERT_TRUE(KillOne(game::EnemyType::Hyena));
  Frames(2);
  EXPECT_EQ(gm->EnemyKilled, 2);
  auto* lo = game::LevelObjectivesChecker::Instance;
  EXPECT_EQ(lo->CurrentObjectiveIndex, 1);
  EXPECT_FALSE(tm->IstimeStart);  // the next story stops the clock
  ASSERT_TRUE(ReadStory());
  ASSERT_TRUE(RunUntil([&] { return tm->IstimeStart; }, 10));

  rt::SceneObject* dest = lo->ActiveObjective.Destinations[0].get();
  ASSERT_TRUE(dest && dest->activeInHierarchy());
  // Read before the lion is moved, since reaching the destination pays the Xp at once and the
  // coins later.
  const int coinsBefore = rt::Prefs::GetInt("Coins", 0);
  const int xpBefore = rt::Prefs::GetInt("Xp", 0);
  Teleport(gm->ActivePlayer.get(), dest->transform().position() + rt::Vec3{0, 1, 0});
  ASSERT_TRUE(RunUntil([] { return GameManager::IsCompleted; }, 2));
  const float end = Now();
  // The clock has stopped, so this is the time the reward is worked out from. The cast drops the
  // fraction: 80.7 s left counts as 80.
  const int secondsLeft = static_cast<int>(tm->RemainingTime);
  EXPECT_FALSE(tm->IstimeStart);
  EXPECT_EQ(rt::Prefs::GetInt("Xp", 0), xpBefore + 5);  // level 5 x multiplier 1

  // 50 for each kill, 10 times the level number and 1 for each whole second left: with 80 s left
  // that is 100 + 50 + 80 = 230.
  const int reward = 2 * 50 + 5 * 10 + secondsLeft;
  ASSERT_TRUE(RunUntil([&] { return rt::Prefs::GetInt("Coins", 0) != coinsBefore; }, 10));
  // The coins arrive 5.5 s after the end and the panel 4 s after that, at 9.5 s. Both are timed
  // from the same moment, and the panel must still be hidden when the coins come.
  EXPECT_NEAR(Now() - end, 5.5f, 0.1f);
  EXPECT_EQ(rt::Prefs::GetInt("Coins", 0), coinsBefore + reward);
  EXPECT_EQ(ui->TotalRewardText->text, std::to_string(reward));
  EXPECT_EQ(rt::Prefs::GetInt("lvlunlock", 0), 6);
  EXPECT_FALSE(ui->PanelShown(P::LevelCompletePanel));
  ASSERT_TRUE(RunUntil([&] { return ui->PanelShown(P::LevelCompletePanel); }, 6));
  EXPECT_NEAR(Now() - end, 9.5f, 0.1f);
  EXPECT_EQ(Count(rt::LogKind::Sound, "play WinLevel"), 1);
  EXPECT_EQ(Count(rt::LogKind::Event, "GameOver Mode-Career-level:5"), 1);
}

}  // namespace

namespace {

TEST_F(SessionTest, CareerLevelOneStartsOnTheGroundCameraWithoutAStory) {
  StartCareer(1);
  Frames(3);
  auto* gm = game::GameManager::Instance;
  ASSERT_TRUE(gm && gm->ActivePlayer && gm->TutorialSpawnPoint);
  // Level 1 takes its spawn from TutorialSpawnPoint and not from the objectives checker's
  // PlayerSpawnPoint.
  const rt::Vec3 spawn = gm->TutorialSpawnPoint->position();
  EXPECT_NEAR(gm->ActivePlayer->transform().position().x, spawn.x, 0.05f);
  EXPECT_EQ(game::CameraManager::Instance->Active_CVC->name, "GroundCam");
  EXPECT_FALSE(game::GameUIManager::Instance->PanelShown(game::GameUIManager::_panelType::StoryTellPanel));
  EXPECT_FALSE(game::GameUIManager::Instance->TaskButtons->activeSelf());
  ASSERT_FALSE(Events().empty());
  EXPECT_EQ(Events().front(), "Level-Started : Mode-Career-level : 1");
}

TEST_F(SessionTest, TheEndShotPlacesTheFamilyBesideTheLionOrAtLeastTurnsAndShowsIt) {
  StartCareer(13);  // Imara walks with the lion from the start
  Frames(3);
  auto* gm = game::GameManager::Instance;
  auto* lo = game::LevelObjectivesChecker::Instance;
  ASSERT_TRUE(lo->HasFamily());
  rt::SceneObject* lion = gm->ActivePlayer.get();
  // Turned a quarter, so an offset taken along the world's axes instead of the lion's own would
  // land elsewhere: the wanted spot is 3 units to the lion's left and 2 behind it.
  lion->transform().SetRotation(rt::Quat::Euler(0, 90, 0));
  lo->FamilyMember->SetActive(false);
  gm->SetFamilyLocation();
  const rt::Transform& l = lion->transform();
  const rt::Vec3 expect = l.position() - l.right() * 3.0f - l.forward() * 2.0f;
  const rt::Vec3 fam = lo->FamilyMember->transform().position();
  EXPECT_NEAR(fam.x, expect.x, 0.05f);
  EXPECT_NEAR(fam.z, expect.z, 0.05f);
  EXPECT_NEAR(fam.y, 0, 0.05f);  // on the ground
  EXPECT_TRUE(lo->FamilyMember->activeSelf());

  // Over the edge of the world there is no ground: it stays, but turns and shows.
  lion->transform().SetPosition({1000, 5, 1000});
  // A known place, so the check below can tell staying put from being moved beside the lion, which
  // now stands at (1000, 5, 1000).
  lo->FamilyMember->transform().SetPosition({3, 0, 3});
  lo->FamilyMember->SetActive(false);
  gm->SetFamilyLocation();
  EXPECT_NEAR(lo->FamilyMember->transform().position().x, 3, 0.01f);
  EXPECT_NEAR(rt::Angle(lo->FamilyMember->transform().rotation(), lion->transform().rotation()), 0, 0.1f);
  EXPECT_TRUE(lo->FamilyMember->activeSelf());
}

}  // namespace
