// The objective introductions as a player sees them in real levels: each
// opens on the lion from a distance, above its back, not from inside it.
#include <cmath>

#include "level_fixture.h"

namespace {

using level_test::LevelRun;
using level_test::Play;

float Distance(const rt::Json& a, const rt::Json& b) {
  float s = 0;
  for (int i = 0; i < 3; ++i) {
    const float d = a[i].get<float>() - b[i].get<float>();
    s += d * d;
  }
  return std::sqrt(s);
}

TEST(LevelIntroShots, TheOpeningShotOfEachIntroductionStandsOffTheLionAndAboveIt) {
  const struct {
    const char* level;
    const char* shot;
    float offset;  // how far the shot stands off the lion when clear
  } cases[] = {
      {"3", "KillObjectiveBlend_Shot0", 11.5f},         // a kill list first
      {"3", "DestinationObjectiveBlend_Shot0", 21.4f},  // then a place to reach
      {"5", "KillObjectiveBlend_Shot0", 11.5f},
  };
  for (const auto& c : cases) {
    LevelRun run;
    // The bot reads the story and plays on; the shot is looked at once it
    // has settled (its blend in takes a second).
    Play(run, {"--career", c.level, "--set-int", std::string("lvlunlock=") + c.level, "--autoplay", "--ad-fill", "0"},
         std::string("at 0.5 until /camera/camera/currentCamera == ") + c.shot + " within 200\n" +
             "at 1.8 dump DIR/shot.json\n");
    ASSERT_EQ(run.status, 0) << c.level << " " << c.shot << "\n" << run.out << run.err;
    const rt::Json d = run.Dump("shot.json");
    ASSERT_TRUE(!d.is_discarded() && d.contains("camera") && d["camera"].contains("camera") && d.contains("lion"))
        << c.level << " " << c.shot << "\n" << run.out;
    ASSERT_EQ(d["camera"]["camera"].value("currentCamera", ""), c.shot) << c.level << "\n" << d["camera"].dump();
    const rt::Json& cam = d["camera"]["position"];
    const rt::Json& lion = d["lion"]["position"];
    // Swung round a tree or drawn in by one it may be, but never into the lion.
    EXPECT_GT(Distance(cam, lion), 0.5f * c.offset) << c.level << " " << c.shot;
    EXPECT_GT(cam[1].get<float>() - lion[1].get<float>(), 2.0f) << c.level << " " << c.shot;
  }
}

}  // namespace
