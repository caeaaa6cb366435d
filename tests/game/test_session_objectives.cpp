// The objectives: kill lists and totals, destinations one at a time, the
// bring-them-home refusal, and the level content that feeds them.
#include "SessionFixture.h"
#include "content/ContentReader.h"
#include "hud/MiniMap.h"
#include "lion/LionesFollow.h"
#include "scenes/LevelBuilder.h"
#include "session/LevelData.h"
#include "session/LevelObjectivesChecker.h"
#include "ui/Text.h"

namespace {

using game::EnemyType;
using game::LevelObjectivesChecker;
using game::objData;

// Tests the checker by itself, with kills and arrivals reported by direct calls. Make has to run
// first in each test, as gm and lo are null until then.
class ObjectiveTest : public SessionTest {
 protected:
  // A session manager that does not start a level, and an objectives checker.
  void Make() {
    rt::BuildScope scope;
    auto* gmObj = rt::SceneObject::Create("GameManager");
    gm = gmObj->AddComponent<game::GameManager>();
    gm->SetEnabled(false);
    auto* lvl = rt::SceneObject::Create("Level");
    lo = lvl->AddComponent<LevelObjectivesChecker>();
    lo->SetEnabled(false);  // no timer, no wildlife: only the objectives
  }
  // A fresh objData already has a list, which is why it can be written through the pointer. Copies
  // share it: a kill struck from ActiveObjective is struck from the same entry in Objectives as
  // well.
  objData Kill(std::vector<EnemyType> list, int total) {
    objData o;
    o.ObjType = game::objType::KillObj;
    *o.SpecificEnemyToKill = std::move(list);
    o.TotalEnemiesToKill = total;
    return o;
  }
  // The count goes up before the check, as the check compares it with the objective's total. The
  // other way round, the third kill of three would be judged as the second.
  void Died(EnemyType t) {
    gm->EnemyKilled += 1;
    lo->CheckKillCompletedOrNot(t);
  }
  game::GameManager* gm = nullptr;
  LevelObjectivesChecker* lo = nullptr;
};

TEST_F(ObjectiveTest, AKillObjectiveNeedsItsListAndTheSessionTotal) {
  rt::Prefs::SetInt("ModeToPlay", 0);
  Make();
  Frames(1);
  // Two listed animals but three kills wanted: the two Zebra empty the list, and the Gazelle,
  // which is on no list, raises the total to 3 and so completes the objective.
  lo->Objectives = {Kill({EnemyType::Zebra, EnemyType::Zebra}, 3), Kill({}, 0)};
  lo->ActivateNewObjective();
  Died(EnemyType::Zebra);
  EXPECT_EQ(*lo->ActiveObjective.SpecificEnemyToKill, std::vector<EnemyType>{EnemyType::Zebra});
  EXPECT_EQ(*lo->Objectives[0].SpecificEnemyToKill, std::vector<EnemyType>{EnemyType::Zebra});  // shared list
  Died(EnemyType::Zebra);
  EXPECT_TRUE(lo->ActiveObjective.SpecificEnemyToKill->empty());
  EXPECT_EQ(lo->CurrentObjectiveIndex, 0);  // 2 kills of 3
  Died(EnemyType::Gazelle);
  EXPECT_EQ(lo->CurrentObjectiveIndex, 1);
  // An empty list with a total of 0 is done by the next kill: the level is won.
  Died(EnemyType::Hyena);
  EXPECT_TRUE(game::GameManager::IsCompleted);
}

TEST_F(ObjectiveTest, KillsInFreeModeOrDuringADestinationObjectiveTouchNoList) {
  Make();
  Frames(1);
  // 1 stands for free mode and 0 for career. The kill below matches the list, so the mode is what
  // keeps it from being struck off.
  rt::Prefs::SetInt("ModeToPlay", 1);
  lo->Objectives = {Kill({EnemyType::Zebra}, 0)};
  lo->ActivateNewObjective();
  Died(EnemyType::Zebra);
  EXPECT_EQ(lo->ActiveObjective.SpecificEnemyToKill->size(), 1u);
  EXPECT_EQ(lo->CurrentObjectiveIndex, 0);

  rt::Prefs::SetInt("ModeToPlay", 0);
  objData dest;
  // A destination objective is given a kill list on purpose, so that there is something to strike:
  // its type alone has to keep the Zebra on the list, now that the mode is career.
  dest.ObjType = game::objType::DestinationObj;
  *dest.SpecificEnemyToKill = {EnemyType::Zebra};
  lo->Objectives = {dest};
  // Set back by hand, since ActivateNewObjective takes the entry at this index of the new
  // one-entry list.
  lo->CurrentObjectiveIndex = 0;
  lo->ActivateNewObjective();
  Died(EnemyType::Zebra);
  EXPECT_EQ(lo->ActiveObjective.SpecificEnemyToKill->size(), 1u);
}

TEST_F(ObjectiveTest, DestinationsAreShownOneAtATimeAndTheLastCompletesTheObjective) {
  rt::Prefs::SetInt("ModeToPlay", 0);
  Make();
  objData dest;
  dest.ObjType = game::objType::DestinationObj;
  {
    rt::BuildScope scope;
    for (int i = 0; i < 3; ++i) dest.Destinations.push_back(game::BuildDestination("D" + std::to_string(i), nullptr));
  }
  Frames(1);
  lo->Objectives = {dest};
  lo->ActivateNewObjective();
  lo->CamCallAndFamilyManagement();  // the story has been read
  // Reads the local dest, whose entries refer to the same scene objects as the checker's copy, so
  // it sees what the checker switches on and off.
  auto shown = [&] {
    std::vector<bool> s;
    for (auto& d : dest.Destinations) s.push_back(d->activeSelf());
    return s;
  };
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
  lo->DestinationComplete(false);
  EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(dest.Destinations[0]->GetComponent<game::MiniMapItem>()->removed);
  lo->DestinationComplete(false);
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
  EXPECT_FALSE(game::GameManager::IsCompleted);
  lo->DestinationComplete(false);
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
  EXPECT_TRUE(game::GameManager::IsCompleted);
  EXPECT_EQ(Count(rt::LogKind::Event, "GameOver Mode-Career-level:5"), 1);
}

TEST_F(ObjectiveTest, AReportWithNoDestinationToReachIsIgnored) {
  Make();
  Frames(1);
  lo->Objectives = {Kill({EnemyType::Hyena}, 0)};
  lo->ActivateNewObjective();
  lo->DestinationComplete(false);  // a kill objective has no destination
  EXPECT_EQ(lo->CurrentObjectiveIndex, 0);
  EXPECT_FALSE(game::GameManager::IsCompleted);
}

// Through the gameplay scene: a cub that has fallen behind is not home.
TEST_F(SessionTest, ADestinationReachedWithoutTheFollowerAsksToBringItHome) {
  StartCareer(10);
  Frames(3);
  auto* lo = LevelObjectivesChecker::Instance;
  ASSERT_TRUE(lo && lo->HasFamily());
  EXPECT_EQ(lo->FamilyMemberType, game::familyMemberType::Cub);
  // Jump to the last objective, with its destinations, and play it.
  lo->CurrentObjectiveIndex = static_cast<int>(lo->Objectives.size()) - 1;
  lo->ActivateNewObjective();
  ASSERT_EQ(lo->ActiveObjective.ObjType, game::objType::DestinationObj);
  lo->CamCallAndFamilyManagement();
  auto* follow = lo->FamilyMember->GetComponent<game::LionesFollow>();
  lo->StartFollowing();
  lo->FamilyMember->SetActive(true);
  ASSERT_TRUE(follow->isActiveAndEnabled());
  // Five units past the range in which the cub counts as being with the lion. No frame runs before
  // the report, so the follower gets no chance to measure its real distance and overwrite this.
  follow->Distance = follow->FollowRange + 5;
  // Counted beforehand: a refused arrival must play no CheckPoint sound, an accepted one exactly
  // one more.
  const int sounds = Count(rt::LogKind::Sound, "play CheckPoint");
  lo->DestinationComplete(false);
  EXPECT_EQ(game::GameUIManager::Instance->TaskdetailsText->text, " Bring Your Cub Home  ");
  // The refusal leaves the same destination open, so the player can still finish it with the cub.
  EXPECT_EQ(lo->ActiveObjective.ActiveDestinationIndex, 0);
  EXPECT_TRUE(lo->ActiveObjective.Destinations[0]->activeSelf());
  EXPECT_EQ(Count(rt::LogKind::Sound, "play CheckPoint"), sounds);
  follow->Distance = 2;
  lo->DestinationComplete(true);
  EXPECT_EQ(lo->ActiveObjective.ActiveDestinationIndex, 1);
  EXPECT_EQ(Count(rt::LogKind::Sound, "play CheckPoint"), sounds + 1);
}

// ---- level content ----

TEST_F(SessionTest, EveryShippedLevelParsesWithStoriesAndAnObjectiveText) {
  for (int n = 2; n <= game::kCareerLevels; ++n) {
    const game::LevelData d = game::LoadCareerLevel(n);
    EXPECT_FALSE(d.objectiveText.empty()) << n;
    EXPECT_GE(d.levelTime, 60) << n;
    for (const auto& o : d.objectives) EXPECT_FALSE(o.story.empty()) << n;
  }
  const game::LevelData free = game::LoadFreeMode();
  EXPECT_EQ(free.number, 0);
  // Lions are won at levels 2, 8 and 14: those levels must be winnable by kills
  // of animals they spawn (the parser checks every kill list against the spawns).
  EXPECT_EQ(rt::Content::CheckAll(), std::vector<std::string>{});
}

TEST(LevelContent, BadLevelsAreRefusedNamingTheFieldAndTheReason) {
  const auto base = nlohmann::json::parse(R"({
    "level": 4, "title": "T", "objectiveText": "O", "levelTime": 100,
    "playerSpawn": {"x": 0, "z": 0},
    "enemiesToSpawn": ["Hyena", "Zebra"],
    "enemySpawnPoints": [{"x": 10, "z": 10}, {"x": -10, "z": 10}],
    "objectives": [{"type": "KillObj", "story": ["s"], "specificEnemyToKill": ["Hyena"], "totalEnemiesToKill": 1}]
  })");
  // Each case replaces or adds the value at one JSON pointer. The numbers are picked against the
  // base level: two Zebra listed against one spawned, 3 kills wanted of 2 animals, one spawn point
  // for two animals, and level 5 in a file read as level 4.
  const struct {
    const char* pointer;
    nlohmann::json value;
    const char* expect;
  } cases[] = {
      {"/levelTime", 0.5, "levelTime"},
      {"/level", 5, "expected 4"},
      {"/objectives", nlohmann::json::array(), "objectives"},
      {"/objectives/0/specificEnemyToKill", {"Zebra", "Zebra"}, "more Zebra to kill than the level spawns"},
      {"/objectives/0/totalEnemiesToKill", 3, "more kills than animals"},
      {"/enemiesToSpawn/1", "Unicorn", "unknown species \"Unicorn\""},
      {"/playerSpawn", nlohmann::json::object(), "a spot needs a \"place\" or both"},
      {"/objectives/0/type", "DestinationObj", "destinations"},
      {"/enemySpawnPoints", {{{"x", 1}, {"z", 2}}}, "one spawn point per animal"},
      {"/wildlife", {{"speed", 2}}, "speed"},
      {"/wildlife", {{"health", 0}}, "health"},
  };
  for (const auto& c : cases) {
    // A fresh copy for each case, so that one fault cannot hide another.
    nlohmann::json j = base;
    // Creates the member if it is not there, as with wildlife, which the base level lacks.
    j[nlohmann::json::json_pointer(c.pointer)] = c.value;
    rt::ContentReader r(j, "content/levels/career_04.json");
    try {
      (void)game::ParseLevel(r, 4);
      ADD_FAILURE() << c.pointer << " accepted";
    } catch (const rt::ContentError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("content/levels/career_04.json"), std::string::npos) << what;
      EXPECT_NE(what.find(c.expect), std::string::npos) << c.pointer << ": " << what;
    }
  }
  // The unspoilt base has to pass, which shows that the refusals above come from the changed value
  // and not from the base itself.
  rt::ContentReader ok(base, "content/levels/career_04.json");
  EXPECT_NO_THROW((void)game::ParseLevel(ok, 4));
  // Health and attack are accepted and kept as wildHealth and wildAttack, where speed and a health
  // of 0 are refused above.
  nlohmann::json tough = base;
  tough["wildlife"] = {{"health", 1.5}, {"attack", 2}};
  rt::ContentReader toughReader(tough, "content/levels/career_04.json");
  const game::LevelData d = game::ParseLevel(toughReader, 4);
  EXPECT_FLOAT_EQ(d.wildHealth, 1.5f);
  EXPECT_FLOAT_EQ(d.wildAttack, 2.0f);
}

}  // namespace
