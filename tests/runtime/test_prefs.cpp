/*
 * Checks a store of int, float and string entries kept in an SQLite file, the static facade in
 * front of it, and the lookup of the directory where the file lives. The store tests mostly write
 * through one store, close or drop it, and open the same path again to see what reached the disk.
 * Others damage, lock or edit the file from outside and check that the store recovers without
 * losing its use. The shared fixture collects logged errors, so a test can require exactly one
 * message or none. The directory tests work by changing environment variables, which they put back
 * afterwards.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "LeafTempDir.h"
#include "log/Log.h"
#include "prefs/PrefStore.h"
#include "prefs/Prefs.h"
#include "prefs/ProfileDir.h"

namespace fs = std::filesystem;

namespace {

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::Log::Reset();
    // The sink captures this, so it must not be called once the fixture is gone; TearDown resets
    // the log for that reason.
    rt::Log::AddSink([this](const rt::LogLine& l) {
      if (l.kind == rt::LogKind::Error) errors_.push_back(l.text);
    });
    path_ = dir_.File("profile.db");
  }
  void TearDown() override {
    // The facade holds a plain pointer, and a test's local store is already destroyed when
    // TearDown runs. Detaching here keeps a test that stopped early from leaving a dead store
    // installed for the next one.
    rt::Prefs::Use(nullptr);
    rt::Prefs::ResetMemory();
    rt::Log::Reset();
  }

  // "profile.db.damaged-YYYYMMDD-HHMMSS", maybe followed by "-N".
  static bool IsDamagedName(const std::string& name) {
    const std::string prefix = "profile.db.damaged-";
    if (name.rfind(prefix, 0) != 0) return false;
    const std::string rest = name.substr(prefix.size());
    // 15 is the length of YYYYMMDD-HHMMSS: eight digits, a dash and six digits.
    if (rest.size() < 15) return false;
    for (std::size_t i = 0; i < rest.size(); ++i) {
      const bool digit = rest[i] >= '0' && rest[i] <= '9';
      // Position 8 parts date from time, and position 15, if there is one, starts the optional
      // suffix. Only the shape is checked, not whether the digits form a real date.
      if (i == 8 || (i == 15)) {
        if (rest[i] != '-') return false;
      } else if (!digit) {
        return false;
      }
    }
    // A length of 16 would be a trailing dash with no number after it. Length 15 has no suffix,
    // and 17 or more has at least one digit.
    return rest.size() != 16;
  }

  std::vector<fs::path> DamagedCopies() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir_.Path())) {
      if (IsDamagedName(e.path().filename().string())) out.push_back(e.path());
    }
    // Directory iteration has no set order, so sorting makes the indices repeatable.
    std::sort(out.begin(), out.end());
    return out;
  }

  void WriteFile(const std::string& path, const std::string& bytes) {
    // The temporary stream is destroyed at the end of the statement, so the bytes are written out
    // before a test opens the file.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
  static std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Stream buffer iterators copy raw bytes, whitespace included, which the comparison with the
    // original content needs.
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // A damaged file is moved aside, said so in one ERROR line naming both
  // paths, and the fresh store in its place works and persists.
  void ExpectRecovered(rt::PrefStore& store, bool opened) {
    EXPECT_TRUE(opened);
    // The sizes are asserted before the first elements are used, so a failed recovery ends the
    // helper instead of indexing an empty vector.
    ASSERT_EQ(DamagedCopies().size(), 1u);
    const std::string aside = DamagedCopies()[0].string();
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find(path_), std::string::npos) << errors_[0];
    EXPECT_NE(errors_[0].find(aside), std::string::npos) << errors_[0];
    EXPECT_TRUE(store.All().empty());
    store.SetInt("Coins", 40);
    store.Close();
    EXPECT_TRUE(store.Open(path_));
    EXPECT_EQ(store.GetInt("Coins", 0), 40);
    // Still one error after the reopen: the replacement file must itself open without complaint.
    EXPECT_EQ(errors_.size(), 1u);
  }

  LeafTempDir dir_;
  std::string path_;
  std::vector<std::string> errors_;
};

TEST_F(PrefsTest, TypedEntriesWithDefaultsPresenceAndDelete) {
  rt::PrefStore store;
  ASSERT_TRUE(store.Open(path_));
  // Reading with a default must not create the entry, as the next check shows.
  EXPECT_EQ(store.GetInt("Coins", 250), 250);
  EXPECT_FALSE(store.HasKey("Coins"));

  store.SetInt("Coins", -17);
  store.SetFloat("MusicValue", 0.75f);
  store.SetString("PlayerName", "Guest");
  store.SetString("Empty", "");
  EXPECT_EQ(store.GetInt("Coins", 0), -17);
  EXPECT_EQ(store.GetFloat("MusicValue", 1.0f), 0.75f);
  EXPECT_EQ(store.GetString("PlayerName", "x"), "Guest");
  // An empty string is a stored value, distinct from a missing key, so its default is not used.
  EXPECT_TRUE(store.HasKey("Empty"));
  EXPECT_EQ(store.GetString("Empty", "x"), "");

  // Read as another type: absent for that type, still present.
  EXPECT_EQ(store.GetFloat("Coins", 9.5f), 9.5f);
  EXPECT_EQ(store.GetString("Coins", "d"), "d");
  EXPECT_EQ(store.GetInt("MusicValue", 3), 3);
  EXPECT_EQ(store.GetInt("PlayerName", 4), 4);
  EXPECT_TRUE(store.HasKey("MusicValue"));

  // A write of another type replaces the entry.
  store.SetFloat("Coins", 2.5f);
  // The old int must be gone: the read gives the default 0, not -17 and not a rounded 2.5.
  EXPECT_EQ(store.GetInt("Coins", 0), 0);
  EXPECT_EQ(store.GetFloat("Coins", 0.0f), 2.5f);

  store.DeleteKey("Coins");
  // Deleting a missing key is allowed and, by the last check of this test, logs no error.
  store.DeleteKey("never there");
  EXPECT_FALSE(store.HasKey("Coins"));
  EXPECT_EQ(store.GetFloat("Coins", 1.0f), 1.0f);
  store.Flush();
  EXPECT_TRUE(errors_.empty());
}

TEST_F(PrefsTest, KeysAndTextsSurviveCloseAndReopenVerbatim) {
  // Quotes, SQL text and placeholder marks must be treated as plain data. The key with a NUL is
  // built with its length, 10, since a C string would end at the NUL.
  const std::vector<std::string> keys = {
      "Lion 1Level",
      "AchievementKing of the ValleyStarCount",
      "it's \"quoted\"",
      "'); DROP TABLE prefs; --",
      "percent %s and ?1 and :name",
      "ünïcødé 🦁",
      std::string("nul\0inside", 10),
      "",
  };
  {
    rt::PrefStore store;
    ASSERT_TRUE(store.Open(path_));
    // Values start at 1, so none of them can be mistaken for the default 0 when read back.
    for (std::size_t i = 0; i < keys.size(); ++i) store.SetInt(keys[i], static_cast<int>(i) + 1);
    store.SetString("text", std::string("a'b\"c\nd\0e", 9));
    store.SetFloat("tiny", 1e-30f);
    store.SetInt("min", INT32_MIN);
  }
  // The first store was never closed by hand; leaving its scope has to be enough.
  rt::PrefStore store;
  ASSERT_TRUE(store.Open(path_));
  for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(store.GetInt(keys[i], 0), static_cast<int>(i) + 1) << keys[i];
  EXPECT_EQ(store.GetString("text", ""), std::string("a'b\"c\nd\0e", 9));
  EXPECT_EQ(store.GetFloat("tiny", 0.0f), 1e-30f);
  EXPECT_EQ(store.GetInt("min", 0), INT32_MIN);

  const std::vector<rt::PrefEntry> all = store.All();
  // The extra three are text, tiny and min.
  ASSERT_EQ(all.size(), keys.size() + 3);
  EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.key < b.key; }));
  auto entry = [&](const std::string& key) {
    const auto it = std::find_if(all.begin(), all.end(), [&](const rt::PrefEntry& e) { return e.key == key; });
    // An unknown key gives a default entry instead of dereferencing the end iterator.
    return it != all.end() ? *it : rt::PrefEntry{};
  };
  EXPECT_EQ(entry("tiny").type, rt::PrefEntry::Float);
  EXPECT_EQ(entry("tiny").f, 1e-30f);
  EXPECT_EQ(entry("text").type, rt::PrefEntry::String);
  EXPECT_EQ(entry("text").s, std::string("a'b\"c\nd\0e", 9));
  EXPECT_EQ(entry("min").i, INT32_MIN);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(PrefsTest, WritesOfAKilledProcessAreKept) {
  // Forked before the parent opens a store, because an SQLite connection must not be carried
  // across a fork.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    rt::PrefStore store;
    // A separate exit code, so that a failed open in the child shows up in the status check below.
    // The child uses no test assertions.
    if (!store.Open(path_)) _exit(3);
    store.SetInt("Coins", 1234);
    store.SetFloat("SFXValue", 0.25f);
    store.SetString("PlayerName", "Simba");
    store.DeleteKey("Coins");
    // Written, deleted and written again, so reading 999 shows that the last operation won.
    store.SetInt("Coins", 999);
    _exit(0);  // no close, no destructors: as if killed
  }
  int status = 0;
  // Waits for the child to end before opening the file, so the two processes never use it at the
  // same time.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);

  rt::PrefStore store;
  ASSERT_TRUE(store.Open(path_));
  EXPECT_EQ(store.GetInt("Coins", 0), 999);
  EXPECT_EQ(store.GetFloat("SFXValue", 0.0f), 0.25f);
  EXPECT_EQ(store.GetString("PlayerName", ""), "Simba");
  // What an abrupt exit leaves behind must not be taken for damage.
  EXPECT_TRUE(DamagedCopies().empty());
}

TEST_F(PrefsTest, GarbageFileIsMovedAsideAndAFreshStoreWorks) {
  const std::string garbage = std::string(4096, 'x') + "not a database";
  WriteFile(path_, garbage);
  rt::PrefStore store;
  // Open runs while the arguments are evaluated, so the helper sees the store after recovery.
  ExpectRecovered(store, store.Open(path_));
  // The damaged file is kept byte for byte, so its content can still be examined.
  EXPECT_EQ(ReadFile(DamagedCopies()[0]), garbage);
}

TEST_F(PrefsTest, TruncatedStoreIsMovedAside) {
  {
    rt::PrefStore store;
    ASSERT_TRUE(store.Open(path_));
    // At least 80,000 bytes of values, enough to spread the database over many pages.
    for (int i = 0; i < 2000; ++i) store.SetString("key " + std::to_string(i), std::string(40, 'v'));
  }
  const auto size = fs::file_size(path_);
  ASSERT_GT(size, 16384u);
  // Cutting the file in half keeps its valid header but loses later pages, so this damage differs
  // from the garbage case, where the header is already wrong.
  fs::resize_file(path_, size / 2);
  rt::PrefStore store;
  ExpectRecovered(store, store.Open(path_));
}

TEST_F(PrefsTest, SecondDamageInTheSameSecondGetsItsOwnName) {
  rt::PrefStore store;
  WriteFile(path_, std::string(1000, 'a'));
  EXPECT_TRUE(store.Open(path_));
  store.Close();
  // Overwrites the fresh store that the first recovery put in place, which makes a second damaged
  // file at the same path.
  WriteFile(path_, std::string(1000, 'b'));
  EXPECT_TRUE(store.Open(path_));
  const auto copies = DamagedCopies();
  ASSERT_EQ(copies.size(), 2u);  // names differ whether or not the clock ticked
  // Different contents show that the second copy did not replace the first.
  EXPECT_NE(ReadFile(copies[0]), ReadFile(copies[1]));
  EXPECT_EQ(errors_.size(), 2u);
}

TEST_F(PrefsTest, UnusablePathFallsBackToMemory) {
  rt::PrefStore store;
  // The parent directory does not exist. Open reports failure but leaves the store usable in
  // memory, and since there was no file, nothing is moved aside.
  EXPECT_FALSE(store.Open(dir_.File("missing-dir/profile.db")));
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("missing-dir/profile.db"), std::string::npos);
  EXPECT_TRUE(store.InMemory());
  store.SetInt("Xp", 5);
  EXPECT_EQ(store.GetInt("Xp", 0), 5);
  EXPECT_TRUE(DamagedCopies().empty());

  rt::PrefStore never;  // never opened: reads defaults, keeps writes for the run
  EXPECT_EQ(never.GetInt("Xp", 7), 7);
  never.SetString("PlayerName", "Nala");
  EXPECT_EQ(never.GetString("PlayerName", ""), "Nala");
}

TEST_F(PrefsTest, FacadeFollowsTheInstalledStore) {
  rt::Prefs::SetInt("lvlunlock", 3);  // nothing installed: memory
  EXPECT_EQ(rt::Prefs::GetInt("lvlunlock", 1), 3);

  rt::PrefStore store;
  ASSERT_TRUE(store.Open(path_));
  rt::Prefs::Use(&store);
  EXPECT_EQ(&rt::Prefs::Store(), &store);
  // An installed store hides the in-memory entries and does not take them over. They are still
  // there once the store is detached below.
  EXPECT_FALSE(rt::Prefs::HasKey("lvlunlock"));
  rt::Prefs::SetString("PlayerName", "Kiara");
  EXPECT_EQ(store.GetString("PlayerName", ""), "Kiara");

  // Detached while the local store is still alive, as the facade refers to that very object.
  rt::Prefs::Use(nullptr);
  EXPECT_EQ(rt::Prefs::GetInt("lvlunlock", 1), 3);
  rt::Prefs::ResetMemory();
  EXPECT_FALSE(rt::Prefs::HasKey("lvlunlock"));
}

// Reads come from the copy the store keeps: rows another program wrote read
// as they did from the file, and a write the file refuses is kept until it
// takes it.
TEST_F(PrefsTest, ReadsAgreeWithTheFileForOddRowsAndRefusedWrites) {
  {
    rt::PrefStore store;
    ASSERT_TRUE(store.Open(path_));
    store.SetInt("Coins", 10);
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
  // Rows the store would not write itself: 2^40, which does not fit 32 bits, text in the integer
  // column, NULL values, and an entry type of 7. SQLite accepts them since its columns do not
  // enforce a type by default.
  ASSERT_EQ(sqlite3_exec(db,
                         "INSERT INTO prefs VALUES ('big', 0, 1099511627776, NULL, NULL);"
                         "INSERT INTO prefs VALUES ('textInt', 0, 'abc', NULL, NULL);"
                         "INSERT INTO prefs VALUES ('nullFloat', 1, NULL, NULL, NULL);"
                         "INSERT INTO prefs VALUES ('nullText', 2, NULL, NULL, NULL);"
                         "INSERT INTO prefs VALUES ('odd', 7, 1, NULL, NULL);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // Declared before the store, so it still exists if the store logs while being destroyed.
  std::vector<std::string> warnings;
  rt::Log::AddSink([&](const rt::LogLine& l) {
    if (l.kind == rt::LogKind::Warn) warnings.push_back(l.text);
  });
  rt::PrefStore store;
  ASSERT_TRUE(store.Open(path_));
  // An int out of range reads as absent. Cutting 2^40 down to 32 bits would give 0, so the default
  // 5 tells the two apart.
  EXPECT_EQ(store.GetInt("big", 5), 5);
  EXPECT_EQ(store.GetInt("textInt", 6), 6);
  EXPECT_EQ(store.GetFloat("nullFloat", 0.5f), 0.5f);
  EXPECT_EQ(store.GetString("nullText", "d"), "d");
  EXPECT_EQ(store.GetInt("odd", 8), 8);
  for (const char* key : {"big", "textInt", "nullFloat", "nullText", "odd"}) EXPECT_TRUE(store.HasKey(key)) << key;
  std::vector<std::string> listed;
  for (const rt::PrefEntry& e : store.All()) listed.push_back(e.key);
  // Only the row of unknown type is left out of the list, though HasKey still reports it. Coins
  // comes first because capitals sort before small letters.
  EXPECT_EQ(listed, (std::vector<std::string>{"Coins", "big", "nullFloat", "nullText", "textInt"}));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("\"odd\""), std::string::npos) << warnings[0];

  // Another connection holds the file: the writes are kept (said once) and
  // reach the file once it is free.
  ASSERT_EQ(sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  store.SetInt("Coins", 99);
  store.DeleteKey("big");
  EXPECT_EQ(store.GetInt("Coins", 0), 99);
  EXPECT_FALSE(store.HasKey("big"));
  // Two writes were refused, but the failure is reported only once.
  EXPECT_EQ(errors_.size(), 1u);
  ASSERT_EQ(sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  // The first write after the lock is gone must also carry the earlier delete of big to the file.
  store.SetInt("Coins", 100);
  store.Close();
  ASSERT_TRUE(store.Open(path_));
  // The value is 100, so the refused 99 must not be written over the newer one.
  EXPECT_EQ(store.GetInt("Coins", 0), 100);
  EXPECT_FALSE(store.HasKey("big"));
}

// Environment variables belong to the whole process, so the fixture saves those it touches and
// restores them for the tests that follow.
class ProfileDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kVars) {
      const char* v = std::getenv(name);
      // Copied into a string because a later setenv may invalidate the pointer from getenv. An
      // empty optional means the variable was not set, which differs from set but empty.
      saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
    }
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name, value->c_str(), 1);
      } else {
        unsetenv(name);
      }
    }
  }
  static constexpr const char* kVars[] = {"SAVANNA_PROFILE_DIR", "XDG_DATA_HOME", "HOME"};
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
  LeafTempDir dir_;
};

TEST_F(ProfileDirTest, ResolvesInOrderAndCreatesTheDirectory) {
  const std::string root = dir_.Path().string();
  struct Case {
    const char* profile;
    const char* xdg;
    std::string expected;
  };
  // The profile variable is used as it stands, the XDG directory gets /savanna added, and HOME is
  // the last resort. An empty variable counts as unset.
  const Case cases[] = {
      {"/p1", "/x1", root + "/p1"},
      {nullptr, "/x2", root + "/x2/savanna"},
      {"", "/x3", root + "/x3/savanna"},
      {nullptr, nullptr, root + "/home/.local/share/savanna"},
      {nullptr, "", root + "/home/.local/share/savanna"},
  };
  // Points HOME into the temporary directory, so the fallback cases create nothing in the real
  // home.
  setenv("HOME", (root + "/home").c_str(), 1);
  for (const Case& c : cases) {
    // Three states: null unsets the variable, an empty text sets it to empty, and other values are
    // placed under the temporary root.
    auto set = [&](const char* name, const char* value) {
      if (value) {
        setenv(name, *value ? (root + value).c_str() : "", 1);
      } else {
        unsetenv(name);
      }
    };
    set("SAVANNA_PROFILE_DIR", c.profile);
    set("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(rt::ProfileDir(), c.expected);
    // The lookup also creates missing parent directories. The last two cases resolve to the same
    // path, so an existing directory must be accepted too.
    EXPECT_TRUE(fs::is_directory(c.expected));
  }
  // Uses the environment left by the last case, where only HOME has a usable value.
  EXPECT_EQ(rt::ProfileDbPath(), root + "/home/.local/share/savanna/profile.db");
}

}  // namespace
