// The replay file on its own: what goes in comes out exactly; every cut and
// every damaged byte is refused with a message; a full buffer ends the
// recording cleanly; the folder keeps the last ten and the kept ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "replay/Codec.h"
#include "replay/Store.h"
#include "replay_fixture.h"
#include "runtime/LeafTempDir.h"

namespace {

using namespace sim::replay;
using rt::ui::PlayerAction;

// Fills a header with values that a careless round trip would change: numbers beyond 32 bits,
// fractions with no exact binary form, quotes and non-ASCII text. Sample() writes it, and the
// tests rebuild it as the expected value, so it must give the same result on each call.
Header SampleHeader() {
  Header h;
  h.version = "1.0.0";
  h.contentHash = "00ff00ff00ff00ff";
  h.program = "savanna";
  // 4000000000 is above 2147483647, so it survives only in an unsigned or wider type. The first
  // random word likewise has its top bit set, and frameCount below needs more than 32 bits.
  h.seed = 4000000000u;
  h.random = {0xfedcba9876543210ull, 0x0123456789abcdefull};
  h.date = {2026, 12, 31, 23, 59, 58};
  h.startClock = 12.345678901234;
  h.clock.time.time = 1.0 / 3.0;
  h.clock.time.unscaledTime = 2.0 / 7.0;
  h.clock.time.timeScale = 0.0f;
  h.clock.time.frameCount = 123456789012ull;
  h.clock.accumulator = 0.0123;
  h.servicesDt = 1.0 / 60.0;
  // axes[1] is skipped and keeps its default, so values written to the wrong slot would show up in
  // the comparison.
  h.axes[0] = 0.1f;
  h.axes[2] = -0.3f;
  h.screen = {2560, 1080};
  h.ads.fillRate = 0.25;
  h.ads.loadDelay = 0.75;
  h.throughMenu = true;
  h.careerLevel = 7;
  // The quotes have to be escaped when the header is turned into JSON, and restored on reading.
  h.playerName = "Nala \"the quick\"";
  h.gemsShown = 12.5f;
  rt::PrefEntry a;
  a.key = "Coins";
  // Only i is set here and type keeps its default, unlike the Float and String entries that
  // follow.
  a.i = -5;
  rt::PrefEntry b;
  b.key = "Music";
  b.type = rt::PrefEntry::Float;
  b.f = 0.1f;
  rt::PrefEntry c;
  c.key = "PlayerName";
  c.type = rt::PrefEntry::String;
  c.s = "été ☀";
  h.prefs = {a, b, c};
  return h;
}

// A short recording with one of every input, a resize and repeated frame times.
std::vector<std::uint8_t> Sample(Encoder& e, std::size_t capacity = 1 << 16) {
  // Begin comes first and Finish last. Inputs belong to the next AddFrame: the click goes to frame
  // 0, the stick and the look to frame 1, and the seven from Slide to EndEdit to frame 2. A test
  // that changes this order must change its counts too.
  e.Begin(SampleHeader(), capacity);
  e.AddInput(PlayerAction::Click, "PlayButton", 0, true, {}, {});
  e.AddFrame(1.0f / 60.0f);
  e.AddInput(PlayerAction::Stick, "Joystick", 0, false, {0.25f, -1.5f}, {});
  e.AddInput(PlayerAction::Look, "TouchField", 0, true, {-3.75f, 0}, {});
  e.AddFrame(1.0f / 60.0f);
  // Added ahead of the third AddFrame, so the new size is read back on frames[2].
  e.AddScreen({1280, 720});
  e.AddInput(PlayerAction::Slide, "MusicSlider", 2, true, {-12.5f, 0}, {});
  e.AddInput(PlayerAction::Type, "NameInput", 0, true, {}, "Simba");
  e.AddInput(PlayerAction::Text, "NameInput", 0, true, {}, "");
  e.AddInput(PlayerAction::Down, "PlayButton", 1, true, {}, {});
  e.AddInput(PlayerAction::Up, "PlayButton", 1, true, {}, {});
  e.AddInput(PlayerAction::Toggle, "Mute", 0, true, {}, {});
  e.AddInput(PlayerAction::EndEdit, "NameInput", 0, true, {}, {});
  e.AddFrame(0.0213f);
  e.AddFrame(0.0213f);
  e.AddFrame(0.0f);
  e.Finish(End::LeftLevel, "won");
  // The result is a copy of the encoder's buffer, so a test can cut or damage it while the encoder
  // stays as it was.
  return {e.data(), e.data() + e.size()};
}

TEST(ReplayFormat, WhatIsWrittenReadsBackExactly) {
  Encoder e;
  const std::vector<std::uint8_t> bytes = Sample(e);
  Replay r;
  std::string error;
  ASSERT_TRUE(Decode(bytes.data(), bytes.size(), r, error)) << error;
  const Header want = SampleHeader();
  EXPECT_EQ(HeaderToJson(r.header), HeaderToJson(want));
  // Equal JSON texts would not reveal digits that HeaderToJson itself dropped on both sides, so
  // the widest integers and an inexact fraction are also compared as values.
  EXPECT_EQ(r.header.random.state, want.random.state);
  EXPECT_EQ(r.header.random.inc, want.random.inc);
  EXPECT_EQ(r.header.clock.time.time, want.clock.time.time);
  EXPECT_EQ(r.header.clock.time.frameCount, want.clock.time.frameCount);
  EXPECT_EQ(r.header.prefs[2].s, "été ☀");
  EXPECT_EQ(r.header.playerName, want.playerName);
  EXPECT_EQ(r.outcome, "won");
  EXPECT_EQ(r.end, End::LeftLevel);
  // Sample() calls AddFrame five times, and the input counts 1, 2 and 7 add up to the ten inputs
  // checked below.
  ASSERT_EQ(r.frames.size(), 5u);
  EXPECT_EQ(r.frames[0].inputCount, 1u);
  EXPECT_EQ(r.frames[1].inputCount, 2u);
  EXPECT_EQ(r.frames[2].inputCount, 7u);
  EXPECT_TRUE(r.frames[2].hasScreen);
  EXPECT_EQ(r.frames[2].screen, (rt::Vec2{1280, 720}));
  EXPECT_EQ(r.frames[3].dt, 0.0213f);
  EXPECT_EQ(r.frames[4].dt, 0.0f);
  ASSERT_EQ(r.inputs.size(), 10u);
  // Inputs form one flat list across the frames: index 0 is frame 0's click, 1 and 2 belong to
  // frame 1, and 3 to 9 to frame 2. That makes 3 the slider and 6 the Down on PlayButton.
  const Input& stick = r.inputs[1];
  EXPECT_EQ(stick.action, PlayerAction::Stick);
  EXPECT_EQ(r.names[stick.widget.name], "Joystick");
  EXPECT_FALSE(stick.widget.shown);
  EXPECT_EQ(stick.value, (rt::Vec2{0.25f, -1.5f}));
  EXPECT_EQ(r.inputs[3].widget.ordinal, 2u);
  EXPECT_EQ(r.inputs[3].value.x, -12.5f);
  EXPECT_EQ(r.inputs[4].text, "Simba");
  EXPECT_EQ(r.names[r.inputs[6].widget.name], "PlayButton");
  EXPECT_EQ(r.inputs[6].widget.ordinal, 1u);
  // Names are written once, a repeated frame time is one byte.
  EXPECT_EQ(r.names.size(), 6u);
}

TEST(ReplayFormat, EveryCutAndEveryFlippedByteIsRefusedWithAMessage) {
  Encoder e;
  const std::vector<std::uint8_t> good = Sample(e);
  // Runs from an empty file to one byte short of the whole. The bytes past n are still in the
  // buffer, so the length passed in is all that tells Decode about the cut.
  for (std::size_t n = 0; n < good.size(); ++n) {
    Replay r;
    std::string error;
    EXPECT_FALSE(Decode(good.data(), n, r, error)) << "cut at " << n;
    EXPECT_FALSE(error.empty()) << "cut at " << n;
  }
  for (std::size_t i = 0; i < good.size(); ++i) {
    // The lowest and the highest bit are flipped in turn, on a fresh copy, so exactly one bit is
    // wrong in each decode.
    for (std::uint8_t mask : {0x01, 0x80}) {
      std::vector<std::uint8_t> bad = good;
      bad[i] ^= mask;
      Replay r;
      std::string error;
      EXPECT_FALSE(Decode(bad.data(), bad.size(), r, error)) << "byte " << i << " ^ " << int(mask);
      EXPECT_FALSE(error.empty());
    }
  }
  // Bytes after the end record are damage too.
  std::vector<std::uint8_t> longer = good;
  longer.push_back(0);
  Replay r;
  std::string error;
  EXPECT_FALSE(Decode(longer.data(), longer.size(), r, error));
  EXPECT_NE(error.find("bytes follow the end"), std::string::npos) << error;
}

TEST(ReplayFormat, AFullBufferEndsTheRecordingAtItsSizeLimit) {
  Encoder e;
  // Leaves 1000 bytes beyond the header's JSON text, so the buffer fills after a modest number of
  // frames.
  e.Begin(SampleHeader(), HeaderToJson(SampleHeader()).size() + 1000);
  int frames = 0;
  // The upper bound stops the loop if full() never turns true; the assertion after it then fails
  // instead of the test hanging.
  for (; frames < 100000 && !e.full(); ++frames) {
    // The stick moves on each pass and the frame time cycles through seven values, so no frame
    // repeats the time of the one before it and gets the one-byte form.
    e.AddInput(PlayerAction::Stick, "Joystick", 0, true, {static_cast<float>(frames), 1}, {});
    e.AddFrame(0.016f + static_cast<float>(frames % 7) * 0.001f);
  }
  ASSERT_TRUE(e.full());
  // The end record has to fit even though the buffer already reported itself full; otherwise the
  // Decode below would call the file truncated.
  e.Finish(End::SizeLimit, "left");
  Replay r;
  std::string error;
  ASSERT_TRUE(Decode(e.data(), e.size(), r, error)) << error;
  EXPECT_EQ(r.end, End::SizeLimit);
  EXPECT_EQ(r.frames.size(), e.frames());
  EXPECT_GT(r.frames.size(), 5u);
}

// Hands a finished recording to the store as the recorder does.
void Record(Store& store, int minute, const char* outcome, bool keep = false) {
  // Follows the order the store is given: Begin before Started, Grew after each added frame, and
  // Finish before Ended so that the end record is in the buffer by then. The minute is what sets
  // the file names apart: minute 5 becomes 23-05-58.
  auto r = std::make_shared<Recording>();
  r->header = SampleHeader();
  r->header.date.minute = minute;
  r->level = "career07";
  r->outcome = outcome;
  r->keep = keep;
  r->bytes.Begin(r->header, 1 << 16);
  store.Started(r);
  for (int i = 0; i < 30; ++i) {
    r->bytes.AddFrame(0.016f);
    store.Grew(r);
  }
  r->bytes.Finish(End::LeftLevel, outcome);
  store.Ended(r);
}

TEST(ReplayStore, KeepsTheLastTenAndTheKeptOnesUnderReadableNames) {
  LeafTempDir dir;
  const std::string replays = dir.File("replays");
  // A recording cut off by a crash is kept, named as unfinished.
  std::filesystem::create_directories(replays);
  {
    Encoder e;
    Sample(e);
    // Half the bytes plus 40 is a real cut only while the sample is longer than 80 bytes; a
    // shorter one would make this read past its end.
    std::vector<std::uint8_t> half(e.data(), e.data() + e.size() / 2 + 40);
    replay_test::Write(replays + "/career03_2026-12-24_10-00-00.svr.part", half);
  }
  Store store;
  std::string error;
  // The .part file is already in the folder at this point, since it is Open that has to find it
  // and rename it.
  ASSERT_TRUE(store.Open(replays, 10, error)) << error;
  const std::string unfinished = replays + "/career03_2026-12-24_10-00-00_unfinished.svr";
  ASSERT_TRUE(std::filesystem::exists(unfinished));
  Replay r;
  EXPECT_FALSE(ReadFile(unfinished, r, error));
  EXPECT_NE(error.find("truncated"), std::string::npos) << error;

  for (int m = 0; m < 12; ++m) {
    // Odd minutes are won and even ones lost; minute 1 alone asks to be kept.
    Record(store, m, m % 2 ? "won" : "lost", m == 1);
    store.Flush();
  }
  const std::vector<std::string> left = replay_test::ReplaysIn(replays);
  // The unfinished file and twelve levels make thirteen, so three have to go and minutes 02 to 11
  // remain. The copy under kept does not count towards the ten.
  ASSERT_EQ(left.size(), 10u);
  // The oldest went first: the unfinished one and the first two levels.
  EXPECT_EQ(left.front(), replays + "/career07_2026-12-31_23-02-58_lost.svr");
  EXPECT_EQ(left.back(), replays + "/career07_2026-12-31_23-11-58_won.svr");
  const std::vector<std::string> kept = replay_test::ReplaysIn(replays + "/kept");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0], replays + "/kept/career07_2026-12-31_23-01-58_won.svr");
  ASSERT_TRUE(ReadFile(kept[0], r, error)) << error;
  // r was last used for the failed read of the unfinished file, so exactly 30 frames also shows
  // that nothing of that read was left in it.
  EXPECT_EQ(r.frames.size(), 30u);
  bool saidKept = false;
  // A position of 0 means the message starts with these words, and one such message among the
  // others is enough.
  for (const std::string& m : store.TakeMessages()) saidKept |= m.find("replay kept: ") == 0;
  EXPECT_TRUE(saidKept);
}

}  // namespace
