// The client over steady frames of a story level, counted by the allocation
// benchmark: career 8's first bites switch attack zones on and count the
// health bar down, which once touched the heap.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "ClientRun.h"

#ifdef SAVANNA_BENCH_CLIENT_EXE
namespace {

using namespace client_test;

TEST(ClientSteadyFrames, AStoryLevelWithItsFirstBitesAllocatesNothing) {
  VirtualDisplay x;
  std::string why;
  if (!x.Start(why)) GTEST_SKIP() << why;
  const fs::path dir = TempDir("savanna-steady");
  const fs::path out = dir / "bench.txt";
  const int status = RunProgram(SAVANNA_BENCH_CLIENT_EXE, x.display(), {"--career", "8", "--where", "5"},
                                out.string(), true);
  std::ifstream in(out);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(status, 0) << text.str();
  EXPECT_NE(text.str().find("career 8: first frame"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find(" 0 allocations over 1000 frames"), std::string::npos) << text.str();
  fs::remove_all(dir);
}

}  // namespace
#endif
