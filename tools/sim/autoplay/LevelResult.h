#pragma once
// What one bot run of a level came to, and its line in the balance report.
#include <iosfwd>
#include <string>
#include <vector>

namespace sim {

struct LevelResult {
  int level = 0;
  bool finished = false;   // the level ended before the run's time guard
  bool won = false;
  double seconds = 0;      // simulated seconds from the start to the end
  double clockShare = -1;  // share of the level clock used; < 0 without a clock
  float health = 0, maxHealth = 0;
  float damageTaken = 0;
  int kills = 0;
  std::string note;        // why a run did not finish, when it did not
};

// "level  5  won    62.3 s  clock  31%  health  85/100 ( 85%)  damage   40  kills  3"
std::string ReportLine(const LevelResult& r);
// Totals under the lines: wins, and the averages of the won levels.
void WriteReport(std::ostream& out, const std::vector<LevelResult>& results);

}  // namespace sim
