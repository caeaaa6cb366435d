// Wild animals and the player's attention, and villains that race the lion
// for their prey: career level 7, where two hyenas chase the zebras the
// objective lists, played headless.
#include <cmath>

#include "level_fixture.h"

namespace {

using level_test::LevelRun;
using level_test::Play;

const rt::Json* Animal(const rt::Json& dump, const std::string& species, int nth = 0) {
  for (const auto& e : dump["enemies"])
    if (e["index"].get<int>() >= 0 && e["species"] == species && nth-- == 0) return &e;
  return nullptr;
}

float Moved(const rt::Json& a, const rt::Json& b) {
  const auto& p = a["position"];
  const auto& q = b["position"];
  return std::hypot(p[0].get<float>() - q[0].get<float>(), p[2].get<float>() - q[2].get<float>());
}

TEST(LevelRivals, HyenasWaitThroughTheStoryThenTakeAZebraTheLionLeftAndTheLevelIsLost) {
  LevelRun run;
  // A slow reader: twenty seconds on the first line, then the lion stands still.
  Play(run, {"--career", "7", "--fps", "30"},
       "at 3 dump DIR/early.json\n"
       "at 23 dump DIR/reading.json\n"
       "at 23 every 0.25 press _Next_Skip for 3\n"
       "at 23 until /timer/running == true within 40\n"
       "at 23 dump DIR/control.json\n"
       "at 23 until /session/isCompleted == true within 60\n"
       "at 23 dump DIR/end.json\n"
       "at 23 until /ui/panels contains LevelFailedPanel within 15\n");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const rt::Json early = run.Dump("early.json"), reading = run.Dump("reading.json");
  const rt::Json control = run.Dump("control.json"), end = run.Dump("end.json");
  for (const rt::Json* d : {&early, &reading, &control, &end}) ASSERT_FALSE(d->is_discarded());

  // Through the story and the introduction nothing ran and nothing bled.
  for (const char* species : {"Hyena", "Zebra"}) {
    const rt::Json *a = Animal(early, species), *b = Animal(control, species);
    ASSERT_TRUE(a && b) << species;
    EXPECT_LT(Moved(*a, *b), 0.5f) << species;
    EXPECT_EQ((*a)["health"], (*b)["health"]) << species;
  }
  EXPECT_EQ(Animal(early, "Hyena")->value("role", ""), "Villain");

  // Then the clan ran its race: one zebra fell to them, the kill is no one's
  // and one zebra cannot fill a list of two.
  EXPECT_EQ(run.Count("INFO Zebra taken by a rival"), 1);
  EXPECT_EQ(run.Count("INFO no Zebra left for the objectives: the level is lost"), 1);
  EXPECT_EQ(run.Count("EVENT GameOver Mode-Career-level:7"), 1);
  EXPECT_EQ(end["session"]["enemyKilled"], 0);
  EXPECT_GT(end["timer"]["remaining"].get<float>(), 0);
  EXPECT_EQ(end["lion"]["health"].get<float>(), end["lion"]["maxHealth"].get<float>()) << "the bites were the zebra's";
}

}  // namespace
