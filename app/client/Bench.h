#pragma once
// The frame benchmark: a fixed set of runs (free mode at three window sizes,
// career level 20, the busiest menu screen), each playing a fixed script at
// a fixed step with every frame drawn, printed as one table.
#include <string>
#include <vector>

namespace app {

struct BenchRow {
  const char* name;    // for --bench-row
  const char* label;   // in the table
  std::vector<const char*> args;  // client options of the run
  const char* script;  // played from the start
};

const std::vector<BenchRow>& BenchRows();
const BenchRow* FindBenchRow(const std::string& name);
// The options a row runs with, as a command line (argv[0] first).
std::vector<std::string> BenchRowArgs(const BenchRow& row, const char* argv0);

// Runs `self ARGS...` in a process of its own and gathers its standard
// output; `status` is its exit status (128 + the signal when one ended it).
bool RunChild(const std::string& self, const std::vector<std::string>& args, std::string& out, int& status);

// Runs every row (or the named ones) in a process of its own, started from
// `self`, and prints the table to standard output. The exit status is 0 when
// every row ran.
int RunBenchTable(const std::string& self, const std::vector<std::string>& only);

}  // namespace app
