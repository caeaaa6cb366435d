/*
 * Checks how JSON content is found, cached, read field by field and validated, with most of the
 * weight on the exact error texts. Each fixture test works in its own temporary folder, set as the
 * content root, and writes the files it needs there. Readers are also built straight from parsed
 * JSON, where the path given is just the prefix of the messages. The last test leaves the folder
 * root aside and checks where the root comes from after a reset.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "LeafTempDir.h"
#include "content/Content.h"

namespace {

using nlohmann::json;

class ContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::Content::Reset();
    // Must follow Reset, which puts the root back to the one from the environment or the built-in
    // default.
    rt::Content::SetRoot(dir_.Path().string());
  }
  void TearDown() override { rt::Content::Reset(); }

  void Write(const std::string& relative, const std::string& text) {
    const auto path = dir_.Path() / relative;
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // next load. Truncating lets a test replace a file it wrote earlier.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  }

  // Turns an expected failure into text to compare. Only ContentError is caught; another exception
  // type escapes and fails the test, and a call that does not throw yields "(no error)", which
  // matches none of the expected messages.
  static std::string MessageOf(const std::function<void()>& fn) {
    try {
      fn();
    } catch (const rt::ContentError& e) {
      return e.what();
    }
    return "(no error)";
  }

  LeafTempDir dir_;
};

TEST_F(ContentTest, LoadsByNameOrFileAndCaches) {
  Write("achievements.json", R"({"items": [{"name": "Hunter"}]})");
  rt::Content::Register("AchScriptable", "achievements.json");
  const json& byName = rt::Content::Load("AchScriptable");
  EXPECT_EQ(byName["items"][0]["name"], "Hunter");
  // Comparing addresses shows that the registered name and the file name share one cached
  // document, not two equal copies.
  EXPECT_EQ(&rt::Content::Load("achievements.json"), &byName);

  Write("achievements.json", R"({"items": []})");  // cached until cleared
  EXPECT_EQ(rt::Content::Load("AchScriptable")["items"].size(), 1u);
  rt::Content::ClearCache();
  EXPECT_EQ(rt::Content::Load("AchScriptable")["items"].size(), 0u);

  Write("levels/career_02.json", "// story\n{\"time\": 90}");  // comments allowed
  // The 1 is the smallest value allowed, not a default.
  EXPECT_EQ(rt::Content::Read("levels/career_02.json").Int("time", 1), 90);
}

TEST_F(ContentTest, MissingFileAndBadJsonNameTheFile) {
  rt::Content::Register("CardsCollection", "cards.json");
  const std::string missing = MessageOf([] { rt::Content::Load("CardsCollection"); });
  // rfind with position 0 can match only at the start, so this is a prefix test; the rest of the
  // message holds a path that differs between runs.
  EXPECT_EQ(missing.rfind("content/cards.json: cannot open ", 0), 0u) << missing;
  EXPECT_NE(missing.find("No such file"), std::string::npos) << missing;

  // The stray second comma sits on the third line of this text. The check below leaves the column
  // number open.
  Write("cards.json", "{\n  \"cards\": [\n    1,,\n  ]\n}");
  const std::string bad = MessageOf([] { rt::Content::Load("CardsCollection"); });
  EXPECT_EQ(bad.rfind("content/cards.json: invalid JSON at line 3, column ", 0), 0u) << bad;
  // A failed load is not cached: fixing the file is enough.
  Write("cards.json", R"({"cards": [1]})");
  EXPECT_EQ(rt::Content::Load("CardsCollection")["cards"].size(), 1u);
}

TEST_F(ContentTest, ReaderMessagesNameFieldAndReason) {
  // Almost every field is wrong for at least one case below: "big" does not fit a 32-bit int,
  // "count" has a fraction, and "extra" is the one name left out of the OnlyFields list.
  const json doc = json::parse(R"({
    "items": [{"target": 1}, {"target": 2}, {"target": 3}, {"target": "x", "name": ""}],
    "speed": 12.5, "count": 3.5, "big": 5000000000, "flag": "yes", "kind": "Lion",
    "nested": {"inner": {"v": -1}}, "list": 4, "pair": [1, 2, 3], "extra": 1
  })");
  const rt::ContentReader r(doc, "content/achievements.json");
  // The reads are stored as closures so that each one runs inside MessageOf, where its exception
  // is caught.
  struct Case {
    std::function<void()> read;
    const char* expected;
  };
  // Paths grow with each step down, so entry 3 of "items" reports "items[3].target". One number
  // after the name is a lower bound and two are a range; for Array it is the least count, while
  // FloatArray's last argument is an exact count. An entry that is not an object is named by
  // itself, "pair[0]", without the field asked of it.
  const Case cases[] = {
      {[&] { r.Array("items")[3].Int("target", 1); },
       R"(content/achievements.json: field "items[3].target": expected integer >= 1, got "x")"},
      {[&] { r.Array("items")[0].Int("target", 2, 9); },
       R"(content/achievements.json: field "items[0].target": expected integer in 2..9, got 1)"},
      {[&] { r.Int("missing"); },
       R"(content/achievements.json: field "missing": missing (expected integer))"},
      {[&] { r.Int("count"); }, R"(content/achievements.json: field "count": expected integer, got 3.5)"},
      {[&] { r.Int("big"); }, R"(content/achievements.json: field "big": expected integer, got 5000000000)"},
      {[&] { r.Float("speed", 0.0f, 10.0f); },
       R"(content/achievements.json: field "speed": expected number in 0..10, got 12.5)"},
      {[&] { r.Bool("flag"); }, R"(content/achievements.json: field "flag": expected true or false, got "yes")"},
      {[&] { r.String("speed"); }, R"(content/achievements.json: field "speed": expected text, got 12.5)"},
      {[&] { r.Array("items")[3].Name("name"); },
       R"(content/achievements.json: field "items[3].name": expected a non-empty text, got "")"},
      {[&] { r.Enum("kind", {"Chest", "Cards"}); },
       R"(content/achievements.json: field "kind": expected one of "Chest", "Cards", got "Lion")"},
      {[&] { r.Child("nested").Child("inner").Int("v", 0); },
       R"(content/achievements.json: field "nested.inner.v": expected integer >= 0, got -1)"},
      {[&] { r.Child("list"); }, R"(content/achievements.json: field "list": expected an object, got 4)"},
      {[&] { r.Array("nested"); }, R"(content/achievements.json: field "nested": expected a list, got an object)"},
      {[&] { r.Array("items", 5); },
       R"(content/achievements.json: field "items": expected a list of at least 5 entries, got 4)"},
      {[&] { r.FloatArray("pair", 0.0f, 9.0f, 2); },
       R"(content/achievements.json: field "pair": expected a list of exactly 2 entries, got 3)"},
      {[&] { r.IntArray("pair", 0, 2); }, R"(content/achievements.json: field "pair[2]": expected integer in 0..2, got 3)"},
      {[&] { r.Array("pair")[0].Int("x"); },
       R"(content/achievements.json: field "pair[0]": expected an object, got 1)"},
      {[&] { r.OnlyFields({"items", "speed", "count", "big", "flag", "kind", "nested", "list", "pair"}); },
       R"(content/achievements.json: field "extra": unknown field)"},
      {[&] { r.Array("items")[1].Fail("target", "must differ from the first"); },
       R"(content/achievements.json: field "items[1].target": must differ from the first)"},
  };
  for (const Case& c : cases) EXPECT_EQ(MessageOf(c.read), c.expected);
}

TEST_F(ContentTest, OptionalFieldsDefaultOnlyWhenAbsent) {
  const json doc = json::parse(R"({"hp": 5, "none": null, "name": 3, "mode": "Free"})");
  const rt::ContentReader r(doc, "content/x.json");
  EXPECT_EQ(r.OptInt("absent", 7), 7);
  // An explicit null counts as absent, so the default 8 comes back; Has agrees below.
  EXPECT_EQ(r.OptInt("none", 8), 8);
  // The default comes first, then the range: 0 is the default and 1..10 the limits that 5 has to
  // meet.
  EXPECT_EQ(r.OptInt("hp", 0, 1, 10), 5);
  EXPECT_EQ(r.OptFloat("hp", 0.0f), 5.0f);
  EXPECT_EQ(r.OptString("absent", "d"), "d");
  // The result is the position in the list, so "Free" gives 1.
  EXPECT_EQ(r.OptEnum("mode", 0, {"Career", "Free"}), 1);
  EXPECT_TRUE(r.OptArray("absent").empty());
  EXPECT_TRUE(r.Has("hp"));
  EXPECT_FALSE(r.Has("none"));
  // A field that is present but out of range or of the wrong type is an error; the default never
  // hides it.
  EXPECT_EQ(MessageOf([&] { r.OptInt("hp", 0, 6); }), R"(content/x.json: field "hp": expected integer >= 6, got 5)");
  EXPECT_EQ(MessageOf([&] { r.OptString("name", ""); }), R"(content/x.json: field "name": expected text, got 3)");

  const json list = json::parse("[1, 2]");
  const rt::ContentReader top(list, "content/y.json");
  // With a list at the top there is no field to look up, so even an optional read fails, and the
  // message names no field.
  EXPECT_EQ(MessageOf([&] { top.OptInt("a", 0); }), "content/y.json: expected an object, got an array");
}

TEST_F(ContentTest, CheckAllReportsEveryProblem) {
  Write("good.json", R"({"items": [{"target": 3}]})");
  Write("bad.json", "{ nope }");
  // Neither registered nor given a validator: it is reported because the check also goes through
  // the files under the root, subfolders included.
  Write("levels/broken.json", "[1, 2");
  Write("achievements.json", R"({"items": [{"target": 3}, {"target": 0}]})");
  Write("shop.json", R"({"offers": []})");
  rt::Content::Register("AchScriptable", "achievements.json");
  rt::Content::Register("ShopData", "shop.json");
  rt::Content::Register("RewardData", "rewards.json");  // missing file
  int goodRuns = 0;
  rt::Content::RegisterValidator("good.json", [&](rt::ContentReader& r) {
    for (auto& item : r.Array("items")) item.Int("target", 1);
    ++goodRuns;
  });
  rt::Content::RegisterValidator("AchScriptable", [](rt::ContentReader& r) {
    for (auto& item : r.Array("items")) item.Int("target", 1);
  });
  // An exception of another type must not end the run; its text is reported under the file's name.
  rt::Content::RegisterValidator("ShopData", [](rt::ContentReader&) { throw std::runtime_error("boom"); });
  rt::Content::RegisterValidator("bad.json", [](rt::ContentReader&) { FAIL() << "validator of an unreadable file ran"; });

  const std::vector<std::string> messages = rt::Content::CheckAll();
  // Five problems: two unparsable files, one missing file, one bad field and one throwing
  // validator. The exact count also shows that good.json adds nothing.
  ASSERT_EQ(messages.size(), 5u) << ::testing::PrintToString(messages);
  auto has = [&](const std::string& prefix) {
    for (const std::string& m : messages) {
      if (m.rfind(prefix, 0) == 0) return true;
    }
    return false;
  };
  EXPECT_TRUE(has("content/bad.json: invalid JSON at line 1"));
  EXPECT_TRUE(has("content/levels/broken.json: invalid JSON"));
  EXPECT_TRUE(has("content/rewards.json: cannot open"));
  EXPECT_TRUE(has(R"(content/achievements.json: field "items[1].target": expected integer >= 1, got 0)"));
  EXPECT_TRUE(has("content/shop.json: boom"));
  EXPECT_EQ(goodRuns, 1);
}

TEST_F(ContentTest, RootComesFromTheEnvironment) {
  const char* before = std::getenv("SAVANNA_CONTENT_DIR");
  // Copied at once, because the pointer from getenv may no longer be valid after setenv or
  // unsetenv.
  const std::string saved = before ? before : "";
  setenv("SAVANNA_CONTENT_DIR", dir_.File("elsewhere").c_str(), 1);
  // The variable is picked up on a reset, so each change to it is followed by one.
  rt::Content::Reset();
  EXPECT_EQ(rt::Content::Root(), dir_.File("elsewhere"));
  unsetenv("SAVANNA_CONTENT_DIR");
  rt::Content::Reset();
  // Here the name is a macro fixed at build time, the fallback when the environment variable of
  // the same name is unset.
  EXPECT_EQ(rt::Content::Root(), SAVANNA_CONTENT_DIR);
  // The environment is shared by the whole process, so a value that was there before is put back;
  // if there was none, the unset above already restored that.
  if (before) setenv("SAVANNA_CONTENT_DIR", saved.c_str(), 1);
}

}  // namespace
