#pragma once
// Whole gameplay scenes played headless through savanna-sim in-process, on
// the game's content with some career levels replaced by small arenas built
// for one creature behaviour each (the lion on the open plain, the animals
// placed around it).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Runner.h"
#include "content/Content.h"
#include "core/Json.h"
#include "runtime/LeafTempDir.h"
#include "scenes/GameScenes.h"

class CreatureScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    fs::copy(rt::Content::Root(), dir_.Path() / "content", fs::copy_options::recursive);
  }

  // Replaces content/levels/career_NN.json.
  void Level(int number, const std::string& json) {
    char name[32];
    std::snprintf(name, sizeof name, "career_%02d.json", number);
    std::ofstream(dir_.Path() / "content" / "levels" / name) << json;
  }

  struct Result {
    int status = -1;
    std::string out;
    rt::Json dump;
  };

  // Career level `level` for `seconds`, the script through `--script -`, and
  // the state at exit.
  Result Play(int level, double seconds, const std::string& script, std::vector<std::string> extra = {}) {
    const std::string content = (dir_.Path() / "content").string();
    const std::string dumpFile = dir_.File("dump.json");
    std::vector<std::string> args = {"--career", std::to_string(level), "--seconds", std::to_string(seconds),
                                     "--quiet", "--dump", dumpFile, "--script", "-"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::istringstream in(script);
    sim::RunSetup setup;
    setup.input = &in;
    setup.registerGame = [content] {
      rt::Content::SetRoot(content);
      game::RegisterGame();
    };
    std::ostringstream out, err;
    Result r;
    r.status = sim::RunMain(args, out, err, setup);
    r.out = out.str() + err.str();
    std::ifstream f(dumpFile);
    if (f) r.dump = rt::Json::parse(f, nullptr, false);
    return r;
  }

  std::string File(const std::string& name) const { return dir_.File(name); }
  static rt::Json Read(const std::string& path) {
    std::ifstream f(path);
    return f ? rt::Json::parse(f, nullptr, false) : rt::Json();
  }

 private:
  LeafTempDir dir_;
};

// The story skipped and the objective's introduction over: control is the player's.
inline const char* kIntoPlay =
    "at 0.5 every 0.4 press _Next_Skip for 6\n"
    "at 7 until /timer/running == true within 60\n";

// An arena level: the lion on the open plain facing north, the animals at
// the given spots (x, z), a kill objective for all of them.
inline std::string Arena(int number, const std::vector<std::string>& species,
                         const std::vector<std::pair<float, float>>& at, const std::string& extra = {},
                         int kills = -1) {
  std::ostringstream s;
  s << "{\"level\": " << number << ", \"title\": \"Arena\", \"objectiveText\": \"Arena\", \"levelTime\": 900,"
    << "\"playerSpawn\": {\"place\": \"open_plain\", \"yaw\": 0}, \"enemiesToSpawn\": [";
  for (size_t k = 0; k < species.size(); ++k) s << (k ? ", " : "") << "\"" << species[k] << "\"";
  s << "], \"enemySpawnPoints\": [";
  for (size_t k = 0; k < at.size(); ++k)
    s << (k ? ", " : "") << "{\"place\": \"open_plain\", \"x\": " << at[k].first << ", \"z\": " << at[k].second
      << "}";
  s << "]" << extra << ", \"objectives\": [{\"type\": \"KillObj\", \"story\": [\"Go.\"], \"specificEnemyToKill\": [], \"totalEnemiesToKill\": "
    << (kills < 0 ? static_cast<int>(species.size()) : kills) << "}]}";
  return s.str();
}
