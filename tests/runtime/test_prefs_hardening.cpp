// The profile store against other programs and odd files: a file another
// writer holds never stalls play and loses nothing it can still save, a table
// of another shape counts as damaged, moving a damaged file aside never
// overwrites an older copy nor leaves its journal behind, and stored doubles
// no float holds read as absent.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LeafTempDir.h"
#include "log/Log.h"
#include "prefs/MoveAside.h"
#include "prefs/PrefStore.h"

namespace fs = std::filesystem;

namespace {

class PrefsHardening : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::Log::Reset();
    rt::Log::AddSink([this](const rt::LogLine& l) {
      if (l.kind == rt::LogKind::Error) errors_.push_back(l.text);
      if (l.kind == rt::LogKind::Info) infos_.push_back(l.text);
    });
    path_ = dir_.File("profile.db");
  }
  void TearDown() override { rt::Log::Reset(); }

  sqlite3* Other() {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    return db;
  }
  static void Exec(sqlite3* db, const char* sql) {
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql << ": " << sqlite3_errmsg(db);
  }
  int Reopened(const char* key, int def) {
    rt::PrefStore again;
    EXPECT_TRUE(again.Open(path_));
    return again.GetInt(key, def);
  }
  std::vector<std::string> Damaged() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir_.Path()))
      if (e.path().filename().string().find(".damaged-") != std::string::npos) out.push_back(e.path().filename());
    std::sort(out.begin(), out.end());
    return out;
  }

  LeafTempDir dir_;
  std::string path_;
  std::vector<std::string> errors_, infos_;
};

TEST_F(PrefsHardening, WritesAnotherWriterRefusesAreKeptAndSavedWhenTheFileIsFree) {
  rt::PrefStore store;
  ASSERT_TRUE(store.Open(path_));
  store.SetInt("Coins", 10);
  store.SetInt("Xp", 3);

  sqlite3* other = Other();
  Exec(other, "BEGIN IMMEDIATE");
  // The coins just earned stay, and so does everything after them, in order.
  store.SetInt("Coins", 1010);
  store.DeleteKey("Xp");
  store.SetString("PlayerName", "Kira");
  store.SetInt("Coins", 1020);
  EXPECT_EQ(store.GetInt("Coins", 0), 1020);
  EXPECT_FALSE(store.HasKey("Xp"));
  EXPECT_EQ(store.GetString("PlayerName"), "Kira");
  EXPECT_EQ(store.Pending(), 3u);
  ASSERT_EQ(errors_.size(), 1u) << "said once, not once per write";
  EXPECT_NE(errors_[0].find("progress is kept"), std::string::npos) << errors_[0];
  store.Flush();  // still held: nothing lost, nothing said again
  EXPECT_EQ(store.Pending(), 3u);
  EXPECT_EQ(errors_.size(), 1u);
  Exec(other, "ROLLBACK");

  // The next write finds the file free and takes the kept ones with it.
  store.SetInt("lvlunlock", 2);
  EXPECT_EQ(store.Pending(), 0u);
  ASSERT_FALSE(infos_.empty());
  EXPECT_NE(infos_.back().find("4 kept change(s) saved"), std::string::npos) << infos_.back();
  EXPECT_EQ(Reopened("Coins", 0), 1020);
  EXPECT_EQ(Reopened("Xp", -1), -1);
  EXPECT_EQ(Reopened("lvlunlock", 0), 2);

  // Held again until the store closes: the close commits what is kept.
  Exec(other, "BEGIN IMMEDIATE");
  store.SetInt("Coins", 2000);
  Exec(other, "COMMIT");
  store.Close();
  EXPECT_EQ(Reopened("Coins", 0), 2000);
  sqlite3_close(other);
}

TEST_F(PrefsHardening, WhatCanStillNotBeSavedOnCloseIsReported) {
  rt::PrefStore store;
  ASSERT_TRUE(store.Open(path_));
  store.SetInt("Coins", 10);
  sqlite3* other = Other();
  Exec(other, "BEGIN IMMEDIATE");
  store.SetInt("Coins", 1010);
  errors_.clear();
  store.Close();
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("1 change(s) could not be saved"), std::string::npos) << errors_[0];
  Exec(other, "ROLLBACK");
  sqlite3_close(other);
  EXPECT_EQ(Reopened("Coins", 0), 10);
}

TEST_F(PrefsHardening, ATableOfAnotherShapeCountsAsDamaged) {
  const char* shapes[] = {
      "CREATE TABLE prefs (key TEXT NOT NULL, type INTEGER NOT NULL, ivalue INTEGER, rvalue REAL, tvalue TEXT)",
      "CREATE TABLE prefs (key TEXT PRIMARY KEY, value TEXT)",
      "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, ivalue INTEGER, rvalue REAL, "
      "tvalue TEXT, extra BLOB)",
  };
  for (const char* shape : shapes) {
    SCOPED_TRACE(shape);
    fs::remove_all(dir_.Path());
    fs::create_directories(dir_.Path());
    errors_.clear();
    sqlite3* other = Other();
    Exec(other, shape);
    sqlite3_close(other);
    rt::PrefStore store;
    EXPECT_TRUE(store.Open(path_));
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("is damaged (the prefs table is not the game's"), std::string::npos) << errors_[0];
    EXPECT_EQ(Damaged().size(), 1u);
    store.SetInt("Coins", 5);
    store.SetInt("Coins", 6);
    store.Close();
    EXPECT_EQ(Reopened("Coins", 0), 6);
  }
}

TEST_F(PrefsHardening, MovingAsideNeverOverwritesAnOlderCopyNorLeavesItsJournal) {
  // Every "-N" name up to 1200 taken, and a side file of the next one.
  std::ofstream(path_) << "bad";
  std::ofstream(path_ + "-wal") << "journal";
  std::string err;
  const std::string first = rt::MoveDamagedAside(path_, err);
  ASSERT_FALSE(first.empty()) << err;
  EXPECT_FALSE(fs::exists(path_ + "-wal"));
  EXPECT_TRUE(fs::exists(first + "-wal"));
  for (int n = 2; n <= 1200; ++n) std::ofstream(first + "-" + std::to_string(n)) << "older " << n;
  std::ofstream(first + "-1201-journal") << "older journal";
  std::ofstream(path_) << "newer";
  const std::string next = rt::MoveDamagedAside(path_, err);
  ASSERT_FALSE(next.empty()) << err;
  // The same second gives the first free number; a new second a new stamp.
  EXPECT_TRUE(next == first + "-1202" || next.rfind(first, 0) != 0) << next;
  std::ifstream older(first + "-999");
  std::string text;
  std::getline(older, text);
  EXPECT_EQ(text, "older 999");

  // A journal that can be neither moved nor removed: nothing moves, and the
  // store keeps to memory rather than replay it into a fresh file.
  std::ofstream(path_) << "bad again";
  fs::create_directories(path_ + "-wal/inside");  // a directory removal would need to recurse into
  int calls = 0;
  const auto refuse = [&](const char* from, const char* to) {
    ++calls;
    if (std::string(from).ends_with("-wal")) {
      errno = EACCES;
      return -1;
    }
    return std::rename(from, to);
  };
  EXPECT_EQ(rt::MoveDamagedAside(path_, err, refuse), "");
  EXPECT_NE(err.find("-wal"), std::string::npos) << err;
  EXPECT_TRUE(fs::exists(path_));
  EXPECT_GE(calls, 1);
}

TEST_F(PrefsHardening, StoredDoublesNoFloatHoldsReadAsAbsent) {
  {
    rt::PrefStore store;
    ASSERT_TRUE(store.Open(path_));
    store.SetFloat("MusicValue", 0.5f);
  }
  sqlite3* other = Other();
  Exec(other,
       "INSERT INTO prefs VALUES ('huge', 1, NULL, 1e300, NULL);"
       "INSERT INTO prefs VALUES ('tiny', 1, NULL, -1e39, NULL);"
       "INSERT INTO prefs VALUES ('max', 1, NULL, 3.4028234663852886e38, NULL);");
  sqlite3_close(other);
  rt::PrefStore store;
  ASSERT_TRUE(store.Open(path_));
  EXPECT_EQ(store.GetFloat("huge", 0.25f), 0.25f);
  EXPECT_EQ(store.GetFloat("tiny", 0.25f), 0.25f);
  EXPECT_EQ(store.GetFloat("max", 0.25f), FLT_MAX);
  EXPECT_EQ(store.GetFloat("MusicValue", 0), 0.5f);
}

}  // namespace
