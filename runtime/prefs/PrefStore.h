#pragma once
// Typed preferences in one SQLite table. Every write is its own committed
// transaction (WAL journal), so a process killed right after a write keeps it.
// A file that is not a readable database is moved aside under a dated name and
// a fresh store takes its place. A store that was never opened (or could not
// be) works in memory, so callers never need to test. Reads are served from a
// copy kept in memory: the game and its tools read the profile every frame,
// and each read of the file would take its locks. Writes never wait for the
// file: one it refuses now (another program holds it) stays in the copy, is
// committed with the next write or flush that finds the file free, and at
// the latest on close; what can still not be saved then is reported.
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "prefs/PrefEntry.h"

struct sqlite3;
struct sqlite3_stmt;

namespace rt {

class PrefStore {
 public:
  PrefStore() = default;
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  // True when the file at path is in use (possibly after moving a damaged one
  // aside). False when no file could be used: the store then runs in memory.
  bool Open(const std::string& path);
  void Close();
  bool IsOpen() const { return db_ != nullptr; }
  bool InMemory() const { return db_ != nullptr && path_.empty(); }
  const std::string& Path() const { return path_; }

  // A value stored under another type reads as absent (the default).
  int GetInt(std::string_view key, int def = 0) const;
  void SetInt(std::string_view key, int value);
  float GetFloat(std::string_view key, float def = 0.0f) const;
  void SetFloat(std::string_view key, float value);
  std::string GetString(std::string_view key, std::string_view def = {}) const;
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Commits writes the file refused so far, then checkpoints the journal
  // into the main file.
  void Flush();
  // Changes kept in memory that the file has not taken yet.
  std::size_t Pending() const { return dirty_.size() + (clearPending_ ? 1 : 0); }
  // Every entry, sorted by key.
  std::vector<PrefEntry> All() const;

 private:
  enum Stmt { kPut, kDelete, kAll, kDeleteAll, kStmtCount };

  bool OpenFile(const std::string& path, std::string& failure, bool& damaged);
  bool OpenMemory();
  bool Prepare(std::string& failure);
  bool EnsureOpen();
  sqlite3_stmt* Bound(Stmt which, std::string_view key) const;
  bool Put(std::string_view key, int type, const void* value);
  // A change the file refused: kept, and said once per stretch of refusals.
  void Keep(std::string_view key, const char* what);
  // Writes every kept change in one transaction; false while the file refuses.
  bool CommitPending();
  bool WriteRow(const PrefEntry& e);
  void ReportFailure(const char* what, std::string_view key) const;
  // Fills the copy from the table (after an open).
  bool LoadCopy(std::string& failure);

  // The copy: `readable` is false where the row's value cannot be read as its
  // type (a null or out-of-range value); such an entry is present but reads
  // as the default. A row of unknown type is present and not `listed`.
  struct Cached {
    PrefEntry entry;
    bool readable = true;
    bool listed = true;
  };
  const Cached* Find(std::string_view key, PrefEntry::Type type) const;
  std::map<std::string, Cached, std::less<>> copy_;
  // Keys whose row in the file differs from the copy, and whether the file
  // still holds rows a DeleteAll removed from the copy.
  std::set<std::string, std::less<>> dirty_;
  bool clearPending_ = false;
  bool refusing_ = false;  // the last attempt was refused (reported once)
  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmts_[kStmtCount] = {};
  std::string path_;
};

}  // namespace rt
