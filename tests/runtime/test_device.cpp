/*
 * Checks the date and time stamps, the clock, the opening of links and the device's platform and
 * network settings. Most tests walk a table of inputs and expected results and print the input
 * when a row fails. Stamps are formatted, parsed back and shifted by seconds; links are judged by
 * the return value together with the log line each attempt leaves. Clock, log and device are
 * shared by the whole process, so the tests that fix the clock or cut the network set them back
 * before they end.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "device/Clock.h"
#include "device/DateTime.h"
#include "device/Device.h"
#include "log/Log.h"

namespace {

using rt::DateTime;

// Formatting pads the year to four digits and the other parts to two, so year 9 becomes 0009. A
// day stamp carries no time, so reading it back gives midnight of that day, which is what Date()
// supplies for the comparison.
TEST(DateTime, StampsFormatAndReadBack) {
  struct Case {
    DateTime t;
    const char* day;
    const char* full;
  };
  const Case cases[] = {
      {{2024, 3, 5, 14, 7, 9}, "2024/03/05", "2024/03/05 14:07:09"},
      {{2024, 2, 29, 0, 0, 0}, "2024/02/29", "2024/02/29 00:00:00"},
      {{1999, 12, 31, 23, 59, 59}, "1999/12/31", "1999/12/31 23:59:59"},
      {{9, 1, 1, 1, 2, 3}, "0009/01/01", "0009/01/01 01:02:03"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rt::FormatDayStamp(c.t), c.day);
    EXPECT_EQ(rt::FormatTimeStamp(c.t), c.full);
    EXPECT_EQ(rt::ParseDateTime(c.full), c.t) << c.full;
    EXPECT_EQ(rt::ParseDateTime(c.day), c.t.Date()) << c.day;
  }
}

// Month, day and hour may have one digit, blanks around the stamp are dropped, and seconds may be
// left out. Dashes with a T work as well as slashes with a blank. The year 2000 has a 29 February
// because it divides by 400.
TEST(DateTime, ParserAcceptsLooseButReal) {
  struct Case {
    const char* text;
    DateTime expected;
  };
  const Case cases[] = {
      {"2024/3/5", {2024, 3, 5, 0, 0, 0}},
      {"  2024/03/05  ", {2024, 3, 5, 0, 0, 0}},
      {"2024/03/05 9:05", {2024, 3, 5, 9, 5, 0}},
      {"2024-03-05T14:07:09", {2024, 3, 5, 14, 7, 9}},
      {"2000/02/29 23:59:59", {2000, 2, 29, 23, 59, 59}},
  };
  for (const Case& c : cases) EXPECT_EQ(rt::ParseDateTime(c.text), c.expected) << c.text;
}

// The year needs exactly four digits and cannot be 0, the two date separators must match, and an
// hour needs its minutes. Days are checked against the real month: 1900 was no leap year, and
// April ends at 30. Nothing may follow the stamp, and a line break does not count as the blank
// before the time.
TEST(DateTime, UnparsableStampsReadAsAbsent) {
  const char* bad[] = {
      "", " ", "garbage", "05/03/2024", "24/03/05", "20240/03/05", "2024/03-05", "2024//05",
      "2024/13/01", "2024/00/10", "2023/02/29", "1900/02/29", "2024/04/31", "2024/03/00",
      "2024/03/05x", "2024/03/05 24:00:00", "2024/03/05 12:60:00", "2024/03/05 12:00:60",
      "2024/03/05 12", "2024/03/05 12:00:00 PM", "2024/03/05 12:00:00:00", "2024/03/123",
      "0000/01/01", "2024/03/05\n12:00:00",
  };
  for (const char* text : bad) EXPECT_EQ(rt::ParseDateTime(text), std::nullopt) << '"' << text << '"';
}

TEST(DateTime, AddSecondsCrossesDaysMonthsAndYears) {
  struct Case {
    DateTime from;
    long long seconds;
    DateTime to;
  };
  const Case cases[] = {
      {{2024, 2, 28, 23, 59, 59}, 1, {2024, 2, 29, 0, 0, 0}},
      {{2023, 2, 28, 23, 59, 59}, 1, {2023, 3, 1, 0, 0, 0}},
      {{2023, 12, 31, 23, 59, 59}, 1, {2024, 1, 1, 0, 0, 0}},
      {{2024, 3, 1, 0, 0, 0}, -1, {2024, 2, 29, 23, 59, 59}},
      {{2024, 1, 1, 12, 0, 0}, 366LL * 86400, {2025, 1, 1, 12, 0, 0}},
      {{1970, 1, 1, 0, 0, 0}, -86400, {1969, 12, 31, 0, 0, 0}},
  };
  // Each row is checked both ways, so shifting and measuring must agree, with a negative count
  // when the target is earlier. The leap year row needs 366 days to land on the same date, and the
  // last row goes back past 1970.
  for (const Case& c : cases) {
    EXPECT_EQ(c.from.AddSeconds(c.seconds), c.to) << rt::FormatTimeStamp(c.from);
    EXPECT_EQ(rt::SecondsBetween(c.from, c.to), c.seconds);
  }
  EXPECT_LT((DateTime{2024, 3, 5, 23, 59, 59}), (DateTime{2024, 3, 6, 0, 0, 0}));
  // The year decides before month and day do, otherwise December would sort after January.
  EXPECT_LT((DateTime{2023, 12, 31, 0, 0, 0}), (DateTime{2024, 1, 1, 0, 0, 0}));
  EXPECT_TRUE(rt::SameDay({2024, 3, 5, 0, 0, 0}, {2024, 3, 5, 23, 59, 59}));
}

TEST(Clock, FixedModeAddsTheSimulatedSecondsToTheStart) {
  double elapsed = 0.0;
  rt::Clock::SetFixed({2024, 12, 31, 23, 59, 0});
  // The lambda refers to the local variable, so changing elapsed moves the clock without another
  // call.
  rt::Clock::SetElapsedSource([&] { return elapsed; });
  EXPECT_EQ(rt::Clock::Now(), (DateTime{2024, 12, 31, 23, 59, 0}));
  // The fraction is cut off, not rounded: 61 seconds after 23:59:00 is 00:00:01, and here that
  // also changes day, month and year.
  elapsed = 61.9;  // whole seconds only
  EXPECT_EQ(rt::Clock::Now(), (DateTime{2025, 1, 1, 0, 0, 1}));
  EXPECT_EQ(rt::Clock::Today(), (DateTime{2025, 1, 1, 0, 0, 0}));
  rt::Clock::SetReal();
  EXPECT_FALSE(rt::Clock::IsFixed());
  // The real time cannot be predicted, so only its validity is checked.
  EXPECT_TRUE(rt::Clock::Now().IsValid());
}

class OpenUrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::Log::Reset();
    rt::Device::SetHeadless(true);
    // The sink keeps a pointer to this fixture and must not be called once the fixture is gone. It
    // is added after the reset, so it starts on a fresh log.
    sink_ = rt::Log::AddSink([this](const rt::LogLine& l) { lines_.push_back(rt::Log::Format(l)); });
  }
  void TearDown() override { rt::Log::Reset(); }
  int sink_ = 0;
  std::vector<std::string> lines_;
};

TEST_F(OpenUrlTest, OnlyPlainHttpAndHttpsLinksOpen) {
  struct Case {
    // A std::string and not a C string, because one case has a zero byte inside. A C string would
    // end there and hide the rest of the link.
    std::string url;
    bool ok;
  };
  const Case cases[] = {
      {"https://example.com", true},
      {"http://example.com/games?id=com.example.lion&hl=en#top", true},
      {"HTTPS://Example.com/Path_(1)~x", true},
      {"https://example.com/a%20b", true},
      {"https://x;rm", true},  // no shell ever sees it
      {"", false},
      {"example.com", false},
      {"ftp://example.com", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https:///path", false},
      {"https://x; rm -rf", false},
      {"https://example.com/a b", false},
      {"https://example.com/\nrm", false},
      {"https://example.com/\t", false},
      {std::string("https://example.com/") + '\0' + "x", false},
      {"https://example.com/`id`", false},
      {"https://example.com/$(id)|\"x\"", false},
      {"https://ex\xc3\xa4mple.com", false},
      {" https://example.com", false},
      {"https://example.com/" + std::string(3000, 'a'), false},
  };
  for (const Case& c : cases) {
    lines_.clear();
    EXPECT_EQ(rt::Device::OpenURL(c.url), c.ok) << c.url;
    // Accepted or not, an attempt leaves exactly one line. The test stops otherwise, since
    // lines_[0] is read next.
    ASSERT_EQ(lines_.size(), 1u) << c.url;
    if (c.ok) {
      EXPECT_EQ(lines_[0], "[0.000] INFO open URL " + c.url);
    } else {
      EXPECT_EQ(lines_[0].rfind("[0.000] WARN open URL rejected", 0), 0u) << lines_[0];
      // Two of the links contain a line break. It must not reach the log as it is, or one refusal
      // would read as two lines.
      EXPECT_EQ(lines_[0].find('\n'), std::string::npos);
    }
  }
}

TEST(Device, ReportsPlatformAndReachabilitySetting) {
  EXPECT_STREQ(rt::Device::Platform(), "Linux");
  EXPECT_TRUE(rt::Device::IsReachable());
  rt::Device::SetReachable(false);
  EXPECT_FALSE(rt::Device::IsReachable());
  // The setting is shared by the process, so it is put back for the tests that follow.
  rt::Device::SetReachable(true);
}

}  // namespace
