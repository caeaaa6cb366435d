/*
 * Turns the figures of bot runs into the text of the balance report. WriteReport prints each run
 * through ReportLine and sums the won ones as it goes, then closes with a totals line. Runs that
 * were not won count only towards the number of runs.
 */
#include "autoplay/LevelResult.h"

#include <cstdio>
#include <ostream>

namespace sim {

std::string ReportLine(const LevelResult& r) {
  char clock[16] = "   -";
  if (r.clockShare >= 0) std::snprintf(clock, sizeof clock, "%3.0f%%", r.clockShare * 100.0);
  const double share = r.maxHealth > 0 ? r.health / r.maxHealth * 100.0 : 0.0;
  const char* outcome = r.won ? "won" : (r.finished ? "lost" : "stuck");
  char buf[200];
  std::snprintf(buf, sizeof buf, "level %2d  %-5s %6.1f s  clock %s  health %4.0f/%-4.0f (%3.0f%%)  damage %5.0f  kills %2d",
                r.level, outcome, r.seconds, clock, static_cast<double>(r.health), static_cast<double>(r.maxHealth),
                share, static_cast<double>(r.damageTaken), r.kills);
  std::string line = buf;
  if (!r.note.empty()) line += "  (" + r.note + ")";
  return line;
}

void WriteReport(std::ostream& out, const std::vector<LevelResult>& results) {
  int won = 0;
  double health = 0, clock = 0;
  int clocked = 0;
  for (const LevelResult& r : results) {
    out << ReportLine(r) << "\n";
    if (!r.won) continue;
    ++won;
    if (r.maxHealth > 0) health += r.health / r.maxHealth;
    // Levels without a clock stay out of both the sum and the count: wins at 0.3, 0.5 and no clock
    // average 40%.
    if (r.clockShare >= 0) {
      clock += r.clockShare;
      ++clocked;
    }
  }
  char buf[160];
  std::snprintf(buf, sizeof buf, "won %d of %d", won, static_cast<int>(results.size()));
  out << buf;
  // Without a win there is nothing to average, and the division is skipped.
  if (won > 0) {
    std::snprintf(buf, sizeof buf, "  average at the win: health %.0f%%", health / won * 100.0);
    out << buf;
    if (clocked > 0) {
      std::snprintf(buf, sizeof buf, ", clock %.0f%%", clock / clocked * 100.0);
      out << buf;
    }
  }
  out << "\n";
}

}  // namespace sim
