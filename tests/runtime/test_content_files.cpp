// What the content loader refuses before or while parsing, each reported with
// the file and, where there is one, the field: numbers no double holds, keys
// given twice, directories, devices, pipes and oversized files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "LeafTempDir.h"
#include "content/Content.h"
#include "content/JsonText.h"

namespace {

namespace fs = std::filesystem;

// Points the content loader at a fresh temporary folder for each test. Root and cache are reached
// through static calls, so they outlive a fixture; the reset on both sides keeps one test's files
// out of the next.
class ContentFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::Content::Reset();
    rt::Content::SetRoot(dir_.Path().string());
  }
  void TearDown() override { rt::Content::Reset(); }

  // Missing parent folders are made first, and an existing file is replaced. Binary mode keeps the
  // newlines as written, which the expected lines and columns rely on. The stream is a temporary,
  // so the file is closed before the caller loads it.
  void Write(const std::string& relative, const std::string& text) {
    const auto path = dir_.Path() / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  }
  // A run without an error gives "(no error)", so a refusal that fails to happen shows up as a
  // mismatch in the caller's comparison. Exceptions of other types pass through and fail the test.
  static std::string MessageOf(const std::function<void()>& fn) {
    try {
      fn();
    } catch (const rt::ContentError& e) {
      return e.what();
    }
    return "(no error)";
  }
  std::string LoadError(const std::string& file) {
    return MessageOf([&] { rt::Content::Load(file); });
  }

  LeafTempDir dir_;
};

// Columns count from 1 and point at the number's first character. In the first case the key
// Currency fills columns 2 to 11 and CoinDefaultValue 15 to 32, which puts 1e999 at 35. Array
// positions count from 0, and a bare number at the top has no field to name.
TEST_F(ContentFiles, BadValuesNameTheFieldAndTheLine) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"{\"Currency\": {\"CoinDefaultValue\": 1e999}}",
       "content/a.json: field \"Currency.CoinDefaultValue\": number out of range at line 1, column 35"},
      {"{\"list\": [1, 2,\n -1e400]}", "content/a.json: field \"list[2]\": number out of range at line 2, column 2"},
      {"{\"a\": 1,\n \"b\": {\"c\": 1, \"c\": 2}}", "content/a.json: field \"b.c\": duplicate key"},
      {"{\"a\": 1, \"a\": 1}", "content/a.json: field \"a\": duplicate key"},
      {"{\"a\": [{\"x\": 1}, {\"x\": 1, \"x\": 1}]}",
       "content/a.json: field \"a[1].x\": duplicate key"},
      {"1e999", "content/a.json: number out of range at line 1, column 1"},
  };
  for (const auto& c : cases) {
    Write("a.json", c.text);
    // The cases reuse one file name, so the cache is emptied to make Load parse the new text.
    rt::Content::ClearCache();
    EXPECT_EQ(LoadError("a.json"), c.message) << c.text;
  }
  // The same key in two different objects is fine; so is the smallest double.
  Write("a.json", "{\"a\": {\"x\": 1}, \"b\": {\"x\": 5e-324}}");
  rt::Content::ClearCache();
  EXPECT_DOUBLE_EQ(rt::Content::Load("a.json")["b"]["x"].get<double>(), 5e-324);
}

TEST_F(ContentFiles, DeepNestingIsRefusedNotRecursedInto) {
  // The brackets balance, so depth is the one thing wrong with this text.
  Write("deep.json", std::string(100000, '[') + std::string(100000, ']'));
  const std::string m = LoadError("deep.json");
  // With a start position of 0, rfind can match at the front only, which makes this a prefix test.
  // The printed message is cut because the field path may grow with the nesting.
  EXPECT_EQ(m.rfind("content/deep.json: field \"", 0), 0u) << m.substr(0, 200);
  EXPECT_NE(m.find("nested more than 128 levels deep"), std::string::npos) << m.substr(0, 200);
}

TEST_F(ContentFiles, OnlyRegularFilesOfASaneSizeAreRead) {
  fs::create_directories(dir_.Path() / "dir.json");
  EXPECT_NE(LoadError("dir.json").find("is a directory, not a file"), std::string::npos) << LoadError("dir.json");

  // Reading /dev/zero never reaches an end, so the kind of file has to be judged by the link's
  // target and not by reading on.
  fs::create_symlink("/dev/zero", dir_.Path() / "zero.json");
  EXPECT_NE(LoadError("zero.json").find("is not a regular file"), std::string::npos) << LoadError("zero.json");

  // Opening a pipe for reading normally waits for a writer, and none comes here.
  ASSERT_EQ(mkfifo((dir_.Path() / "pipe.json").c_str(), 0600), 0);
  EXPECT_NE(LoadError("pipe.json").find("is not a regular file"), std::string::npos);  // and does not block

  {
    // The inner block closes the stream before the load. Two brackets around the limit's worth of
    // spaces make the file two bytes too long, yet still valid JSON.
    std::ofstream big(dir_.Path() / "big.json", std::ios::binary);
    big << "[" << std::string(rt::kMaxContentFileBytes, ' ') << "]";
  }
  EXPECT_NE(LoadError("big.json").find("is too large"), std::string::npos) << LoadError("big.json");

  // A symlink to a regular file is that file.
  Write("real.json", "{\"ok\": true}");
  fs::create_symlink(dir_.Path() / "real.json", dir_.Path() / "link.json");
  EXPECT_TRUE(rt::Content::Load("link.json")["ok"].get<bool>());
}

TEST_F(ContentFiles, OneBadFileDoesNotStopTheCheckOfTheOthers) {
  Write("a.json", "{\"n\": 1e999}");
  Write("b.json", "{\"n\": 1, \"n\": 2}");
  Write("c.json", "{\"n\": 0}");
  fs::create_directories(dir_.Path() / "d.json");
  rt::Content::Register("Dir", "d.json");
  // The second argument is the smallest value allowed, so the 0 in c.json parses well and fails
  // here.
  rt::Content::RegisterValidator("c.json", [](rt::ContentReader& r) { r.Int("n", 1); });
  const std::vector<std::string> m = rt::Content::CheckAll();
  // Stops the test on a wrong count, since the lines below index up to 3. The files that fail to
  // load come first, and the validator's complaint about c.json follows them, although c sorts
  // before d.
  ASSERT_EQ(m.size(), 4u) << ::testing::PrintToString(m);
  EXPECT_EQ(m[0], "content/a.json: field \"n\": number out of range at line 1, column 7");
  EXPECT_EQ(m[1], "content/b.json: field \"n\": duplicate key");
  EXPECT_NE(m[2].find("content/d.json: "), std::string::npos);
  EXPECT_NE(m[2].find("is a directory, not a file"), std::string::npos);
  EXPECT_EQ(m[3], "content/c.json: field \"n\": expected integer >= 1, got 0");
}

}  // namespace
