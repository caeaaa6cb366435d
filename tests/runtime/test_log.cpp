/*
 * Checks how log lines are formatted, stamped with a time, passed to sinks and kept in the recent
 * list. The log is shared by the process, so the fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "log/Log.h"

namespace {

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override { rt::Log::Reset(); }
  void TearDown() override { rt::Log::Reset(); }
};

TEST_F(LogTest, FormatsEveryKindWithThreeDecimals) {
  struct Case {
    rt::LogKind kind;
    double time;
    const char* expected;
  };
  // Times are rounded, not cut: 59.9999 becomes 60.000. The double nearest to 1.0005 lies just
  // below it, so that one rounds down to 1.000.
  const Case cases[] = {
      {rt::LogKind::Info, 12.35, "[12.350] INFO text"},
      {rt::LogKind::Warn, 0.0, "[0.000] WARN text"},
      {rt::LogKind::Error, 1.0005, "[1.000] ERROR text"},
      {rt::LogKind::Event, 3.25, "[3.250] EVENT text"},
      {rt::LogKind::Sound, 100.1234, "[100.123] SOUND text"},
      {rt::LogKind::Scene, 7.0, "[7.000] SCENE text"},
      {rt::LogKind::Ad, 59.9999, "[60.000] AD text"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rt::Log::Format(rt::LogLine{c.time, c.kind, "text"}), c.expected);
  }
}

TEST_F(LogTest, StampsLinesWithTheTimeSourceAndFeedsSinks) {
  double now = 0.0;
  rt::Log::SetTimeSource([&] { return now; });
  std::vector<std::string> seen;
  const int id = rt::Log::AddSink([&](const rt::LogLine& l) { seen.push_back(rt::Log::Format(l)); });

  now = 1.5;
  rt::Log::Info("first");
  now = 2.25;
  rt::Log::Line(rt::LogKind::Sound, "play Roar");
  rt::Log::RemoveSink(id);
  rt::Log::Error("unseen");

  EXPECT_EQ(seen, (std::vector<std::string>{"[1.500] INFO first", "[2.250] SOUND play Roar"}));
  // Removing the sink does not stop the log from keeping lines: the third is missing from seen but
  // is the newest here, at index 2.
  ASSERT_EQ(rt::Log::RecentCount(), 3u);
  EXPECT_EQ(rt::Log::RecentAt(2).text, "unseen");
}

TEST_F(LogTest, RecentKeepsTheLastTwoHundredOldestFirst) {
  // 450 lines fill the list more than twice over. The last 200 remain, from 450 - 200 = 250 up to
  // 449.
  for (int i = 0; i < 450; ++i) rt::Log::Info("line " + std::to_string(i));
  const std::vector<rt::LogLine> recent = rt::Log::Recent();
  ASSERT_EQ(recent.size(), rt::Log::kRecentCapacity);
  EXPECT_EQ(recent.front().text, "line 250");
  EXPECT_EQ(recent.back().text, "line 449");
}

TEST_F(LogTest, SinkMayLogAndChangeSinksWhileCalled) {
  std::vector<std::string> outer;
  std::vector<std::string> late;
  int lateId = 0;
  int selfId = 0;
  // The lambda takes selfId by reference because the id is known only after AddSink returns. It
  // removes itself and then goes on using its captures, so the log must keep a running sink alive
  // until it returns.
  selfId = rt::Log::AddSink([&](const rt::LogLine& l) {
    outer.push_back(l.text);
    if (l.text == "trigger") {
      rt::Log::RemoveSink(selfId);
      lateId = rt::Log::AddSink([&](const rt::LogLine& m) { late.push_back(m.text); });
      rt::Log::Warn("nested");
    }
  });
  rt::Log::Info("trigger");
  rt::Log::Info("after");

  // The removed sink sees nothing more; the sink added meanwhile gets the
  // nested line and the next one.
  EXPECT_EQ(outer, (std::vector<std::string>{"trigger"}));
  EXPECT_EQ(late, (std::vector<std::string>{"nested", "after"}));
  // Removed before the vector it writes to goes out of scope.
  rt::Log::RemoveSink(lateId);
}

}  // namespace
