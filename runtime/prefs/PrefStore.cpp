/*
 * Serves preferences from an in-memory copy and writes changes through to an SQLite table. Opening
 * checks the file and its table, prepares the statements and fills the copy; a file judged damaged
 * is moved aside and a new one started, and if that fails too, a memory database takes over.
 * Getters read only the copy. Setters and deletes change the copy first and then the table; what
 * the file refuses stays pending and is retried as one transaction on the next change, Flush or
 * Close.
 */
#include "prefs/PrefStore.h"

#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <iterator>

#include "log/Log.h"
#include "prefs/MoveAside.h"

namespace rt {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    " ivalue INTEGER,"
    " rvalue REAL,"
    " tvalue TEXT)";

// Prepare puts entry i into stmts_[i] and callers index that array by Stmt, so the order here must
// match the enumerators.
constexpr const char* kStatements[] = {
    "INSERT OR REPLACE INTO prefs (key, type, ivalue, rvalue, tvalue) VALUES (?1, ?2, ?3, ?4, ?5)",
    "DELETE FROM prefs WHERE key = ?1",
    "SELECT key, type, ivalue, rvalue, tvalue FROM prefs ORDER BY key",
    "DELETE FROM prefs",
};

bool IsDamage(int rc) {
  // Extended result codes keep the primary code in the low byte: 267 (SQLITE_CORRUPT_VTAB) & 0xff
  // gives 11, SQLITE_CORRUPT.
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

std::string Quoted(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 2);
  out.push_back('"');
  out.append(s);
  out.push_back('"');
  return out;
}

// Runs a statement that returns at most one text row; reports the code.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    // Copied now because the text belongs to the statement and dies with sqlite3_finalize below.
    out = text ? reinterpret_cast<const char*>(text) : "";
    rc = SQLITE_OK;
  } else if (rc == SQLITE_DONE) {
    // No row is still success; out keeps what the caller had in it.
    rc = SQLITE_OK;
  }
  sqlite3_finalize(stmt);
  return rc;
}

// The table must be exactly the one kSchema makes: a key that is not the
// primary key would let every write append a row that no read ever sees.
bool SchemaIsOurs(sqlite3* db, std::string& failure) {
  struct Column {
    const char* name;
    const char* type;
    int pk;
  };
  static constexpr Column kColumns[] = {
      {"key", "TEXT", 1}, {"type", "INTEGER", 0}, {"ivalue", "INTEGER", 0}, {"rvalue", "REAL", 0}, {"tvalue", "TEXT", 0}};
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &stmt, nullptr) != SQLITE_OK) {
    failure = sqlite3_errmsg(db);
    return false;
  }
  std::size_t n = 0;
  bool ok = true;
  // Columns must match in order as well as in name and type. A sixth column fails the n < 5 test,
  // and a missing one is caught by the count after the loop. The pk field is the column's 1-based
  // place in the primary key, so a composite key (key, type) fails too: type would report 2
  // instead of 0.
  while (ok && sqlite3_step(stmt) == SQLITE_ROW) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
    const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
    const int pk = sqlite3_column_int(stmt, 5);
    ok = n < std::size(kColumns) && name && type && sqlite3_stricmp(name, kColumns[n].name) == 0 &&
         sqlite3_stricmp(type, kColumns[n].type) == 0 && pk == kColumns[n].pk;
    ++n;
  }
  sqlite3_finalize(stmt);
  if (!ok || n != std::size(kColumns)) {
    failure = "the prefs table is not the game's (expected key TEXT PRIMARY KEY, type, ivalue, rvalue, tvalue)";
    return false;
  }
  return true;
}

}  // namespace

const char* PrefTypeName(PrefEntry::Type type) {
  switch (type) {
    case PrefEntry::Int: return "int";
    case PrefEntry::Float: return "float";
    case PrefEntry::String: return "string";
  }
  return "int";
}

PrefStore::~PrefStore() { Close(); }

// Works on a store in any state, including one half opened: finalizing a null statement does
// nothing, and the fields end up as for a store not yet opened. The failed paths of OpenFile and
// OpenMemory rely on that.
void PrefStore::Close() {
  if (db_ && Pending() > 0) {
    // The last chance: worth a short wait, play is over.
    sqlite3_busy_timeout(db_, 1000);
    if (!CommitPending())
      Log::Error("prefs: " + std::to_string(Pending()) + " change(s) could not be saved to " + Quoted(path_) + ": " +
                 sqlite3_errmsg(db_) + "; they are lost");
  }
  dirty_.clear();
  clearPending_ = false;
  refusing_ = false;
  // Statements go before the connection, because sqlite3_close refuses to close while one is still
  // unfinalized.
  for (auto& stmt : stmts_) {
    sqlite3_finalize(stmt);
    stmt = nullptr;
  }
  if (db_) sqlite3_close(db_);  // the last connection checkpoints the journal
  db_ = nullptr;
  path_.clear();
  copy_.clear();
}

// Returns true only when the file itself is in use. After false the store normally still works,
// but on a memory database whose contents end with it.
bool PrefStore::Open(const std::string& path) {
  Close();
  std::string failure;
  bool damaged = false;
  if (OpenFile(path, failure, damaged)) return true;

  if (damaged) {
    std::string moveError;
    const std::string aside = MoveDamagedAside(path, moveError);
    if (!aside.empty()) {
      Log::Error("prefs: " + Quoted(path) + " is damaged (" + failure + "); moved it to " +
                 Quoted(aside) + " and started a fresh profile");
      failure.clear();
      // Only one fresh attempt is made; if it fails as well, its own reason goes into the message
      // below.
      if (OpenFile(path, failure, damaged)) return true;
    } else {
      failure += "; could not move it aside: " + moveError;
    }
  }
  Log::Error("prefs: cannot use " + Quoted(path) + " (" + failure +
             "); this run keeps preferences in memory only");
  OpenMemory();
  return false;
}

// Leaves the store either fully open or closed again. On failure, failure holds the reason and
// damaged tells Open whether moving the file aside is worth trying; a locked file or a missing
// directory, for example, is not damage.
bool PrefStore::OpenFile(const std::string& path, std::string& failure, bool& damaged) {
  damaged = false;
  int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto fail = [&](int code) {
    // The message has to be taken before Close, which drops the connection it belongs to. A failed
    // open can still hand back a connection, so Close is needed even then.
    failure = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    damaged = IsDamage(code);
    Close();
    return false;
  };
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_extended_result_codes(db_, 1);
  // Opening may wait a little for another program; play never does (below).
  sqlite3_busy_timeout(db_, 1000);

  // The first statement reads the header: a file that is not a database fails here.
  std::string mode;
  if ((rc = QueryText(db_, "PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) return fail(rc);
  if (mode != "wal") Log::Warn("prefs: " + Quoted(path) + " keeps journal mode " + mode);
  // With WAL, NORMAL survives a killed process; Flush() syncs to the disk.
  if ((rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
    return fail(rc);
  // IF NOT EXISTS accepts a prefs table of any shape, which is why the columns are compared right
  // after.
  if ((rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);
  if (!SchemaIsOurs(db_, failure)) {
    // Another program's table under our name: writes would not do what they say.
    damaged = true;
    Close();
    return false;
  }

  std::string check;
  if ((rc = QueryText(db_, "PRAGMA quick_check", check)) != SQLITE_OK) return fail(rc);
  // A sound file yields the single row "ok"; otherwise the first row, the only one QueryText
  // keeps, describes a problem.
  if (check != "ok") {
    failure = "integrity check: " + check;
    damaged = true;
    Close();
    return false;
  }
  // Prepare comes first, since LoadCopy steps one of the statements it makes.
  if (!Prepare(failure) || !LoadCopy(failure)) {
    // A table of another shape: nothing in it can be read as preferences.
    damaged = true;
    Close();
    return false;
  }
  // Never wait on the main thread: a write the file refuses now is kept.
  sqlite3_busy_timeout(db_, 0);
  // Set only once the file is accepted. An empty path_ marks a memory store, and Flush skips its
  // work on that sign.
  path_ = path;
  return true;
}

bool PrefStore::OpenMemory() {
  Close();
  if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
      sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
    Close();
    return false;
  }
  std::string failure;
  if (!Prepare(failure)) {
    Close();
    return false;
  }
  return true;
}

bool PrefStore::Prepare(std::string& failure) {
  for (int i = 0; i < kStmtCount; ++i) {
    if (sqlite3_prepare_v3(db_, kStatements[i], -1, SQLITE_PREPARE_PERSISTENT, &stmts_[i], nullptr) !=
        SQLITE_OK) {
      failure = sqlite3_errmsg(db_);
      return false;
    }
  }
  return true;
}

bool PrefStore::EnsureOpen() { return db_ != nullptr || OpenMemory(); }

// Returns the statement ready to step, with the key as parameter 1. The reset must precede
// binding, as SQLite rejects binds on a statement still in progress. Clearing matters because a
// reset keeps old bindings: a string written earlier would otherwise stay in parameter 5 and be
// stored beside a later int.
sqlite3_stmt* PrefStore::Bound(Stmt which, std::string_view key) const {
  sqlite3_stmt* stmt = stmts_[which];
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  // Static binding: the key outlives the step, and every use rebinds first.
  sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  return stmt;
}

void PrefStore::ReportFailure(const char* what, std::string_view key) const {
  Log::Error(std::string("prefs: cannot ") + what + " " + Quoted(key) + ": " +
             (db_ ? sqlite3_errmsg(db_) : "no store"));
}

// Types are not converted: a key stored as Float makes GetInt return its default, just as a
// missing key does.
const PrefStore::Cached* PrefStore::Find(std::string_view key, PrefEntry::Type type) const {
  const auto it = copy_.find(key);
  if (it == copy_.end() || !it->second.readable || it->second.entry.type != type) return nullptr;
  return &it->second;
}

int PrefStore::GetInt(std::string_view key, int def) const {
  const Cached* c = Find(key, PrefEntry::Int);
  return c ? c->entry.i : def;
}

float PrefStore::GetFloat(std::string_view key, float def) const {
  const Cached* c = Find(key, PrefEntry::Float);
  return c ? c->entry.f : def;
}

std::string PrefStore::GetString(std::string_view key, std::string_view def) const {
  const Cached* c = Find(key, PrefEntry::String);
  return c ? c->entry.s : std::string(def);
}

// Also true for entries the getters cannot read, such as an int out of range or an unknown type.
bool PrefStore::HasKey(std::string_view key) const { return copy_.find(key) != copy_.end(); }

bool PrefStore::WriteRow(const PrefEntry& e) {
  sqlite3_stmt* stmt = Bound(kPut, e.key);
  // The enumerator's number is the stored format (Int 0, Float 1, String 2), so reordering
  // PrefEntry::Type would change the meaning of existing rows.
  sqlite3_bind_int(stmt, 2, e.type);
  switch (e.type) {
    case PrefEntry::Int: sqlite3_bind_int(stmt, 3, e.i); break;
    case PrefEntry::Float: sqlite3_bind_double(stmt, 4, e.f); break;
    default: sqlite3_bind_text(stmt, 5, e.s.data(), static_cast<int>(e.s.size()), SQLITE_STATIC);
  }
  const int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  return rc == SQLITE_DONE;
}

// Records the key before the early return, so later refusals are still kept while only the first
// of a streak is logged. The streak ends when CommitPending succeeds or the store closes.
void PrefStore::Keep(std::string_view key, const char* what) {
  if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
  if (refusing_) return;
  refusing_ = true;
  Log::Error(std::string("prefs: cannot ") + what + " " + Quoted(key) + " now (" + sqlite3_errmsg(db_) +
             "); progress is kept and saved to " + Quoted(path_) + " when the file takes it");
}

// Writes everything waiting in one transaction, or nothing. dirty_ holds keys only and the value
// comes from copy_ at this moment: a key set to 1, then 2, then deleted while the file refused
// costs one DELETE. On failure the pending state is untouched, so the same work can simply run
// again.
bool PrefStore::CommitPending() {
  if (Pending() == 0) return true;
  const std::size_t count = Pending();
  // IMMEDIATE takes the write lock up front, so a file locked by another writer fails here before
  // any row is touched.
  bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  // The clear runs before the single keys, or it would wipe values set after DeleteAll.
  if (ok && clearPending_) {
    sqlite3_stmt* all = stmts_[kDeleteAll];
    sqlite3_reset(all);
    ok = sqlite3_step(all) == SQLITE_DONE;
    sqlite3_reset(all);
  }
  for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
    const auto c = copy_.find(*it);
    if (c != copy_.end()) {
      ok = WriteRow(c->second.entry);
    } else {
      sqlite3_stmt* del = Bound(kDelete, *it);
      ok = sqlite3_step(del) == SQLITE_DONE;
      sqlite3_reset(del);
    }
  }
  if (ok) ok = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!ok) {
    // Some errors make SQLite roll back by itself, and a failed BEGIN opens nothing; autocommit
    // being off shows that a transaction is still open.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }
  dirty_.clear();
  clearPending_ = false;
  if (refusing_) Log::Info("prefs: " + Quoted(path_) + " takes writes again; " + std::to_string(count) +
                           " kept change(s) saved");
  refusing_ = false;
  return true;
}

// value must point to an int, a float or a std::string_view, as type says. False means the table
// did not take the change, though the copy holds it unless no store could be opened.
bool PrefStore::Put(std::string_view key, int type, const void* value) {
  if (!EnsureOpen()) return false;
  // The copy first: the game reads back what it wrote, whatever the file does.
  auto it = copy_.find(key);
  if (it == copy_.end()) it = copy_.emplace(std::string(key), Cached{}).first;
  PrefEntry& e = it->second.entry;
  if (e.key != it->first) e.key = it->first;
  e.type = static_cast<PrefEntry::Type>(type);
  e.i = 0;
  e.f = 0;
  switch (type) {
    case PrefEntry::Int: e.i = *static_cast<const int*>(value); e.s.clear(); break;
    case PrefEntry::Float: e.f = *static_cast<const float*>(value); e.s.clear(); break;
    default: e.s = *static_cast<const std::string_view*>(value);
  }
  it->second.readable = it->second.listed = true;

  // With a clear waiting, a row written directly now would be deleted when that clear finally
  // runs.
  if (Pending() > 0) {
    // Keep the order of changes: this one joins those waiting.
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
    return CommitPending();
  }
  if (WriteRow(e)) return true;
  Keep(key, "write");
  return false;
}

void PrefStore::SetInt(std::string_view key, int value) { Put(key, PrefEntry::Int, &value); }
void PrefStore::SetFloat(std::string_view key, float value) { Put(key, PrefEntry::Float, &value); }
void PrefStore::SetString(std::string_view key, std::string_view value) { Put(key, PrefEntry::String, &value); }

void PrefStore::DeleteKey(std::string_view key) {
  if (!db_) return;
  // Erased first because CommitPending turns a dirty key that is absent from the copy into a
  // DELETE.
  if (auto it = copy_.find(key); it != copy_.end()) copy_.erase(it);
  if (Pending() > 0) {
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
    CommitPending();
    return;
  }
  sqlite3_stmt* stmt = Bound(kDelete, key);
  const int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  if (rc != SQLITE_DONE) Keep(key, "delete");
}

void PrefStore::DeleteAll() {
  if (!db_) return;
  copy_.clear();
  // The clear covers these older changes; keys set from now on join dirty_ again and are written
  // after it.
  dirty_.clear();
  clearPending_ = true;
  if (!CommitPending() && !refusing_) {
    refusing_ = true;
    Log::Error("prefs: cannot delete every key in " + Quoted(path_) + " now (" + sqlite3_errmsg(db_) +
               "); kept and done when the file takes it");
  }
}

void PrefStore::Flush() {
  if (!db_ || path_.empty()) return;
  if (!CommitPending()) return;  // still refused: nothing to checkpoint yet
  const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  // Busy or locked is no loss: the commit is already in the journal, and a later checkpoint can
  // move it into the main file.
  if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY && (rc & 0xff) != SQLITE_LOCKED) {
    Log::Error("prefs: cannot flush " + Quoted(path_) + ": " + sqlite3_errmsg(db_));
  }
}

std::vector<PrefEntry> PrefStore::All() const {
  std::vector<PrefEntry> out;
  out.reserve(copy_.size());
  // Entries of unknown type are left out here, though HasKey finds them.
  for (const auto& [key, c] : copy_)
    if (c.listed) out.push_back(c.entry);
  return out;
}

bool PrefStore::LoadCopy(std::string& failure) {
  copy_.clear();
  sqlite3_stmt* stmt = stmts_[kAll];
  sqlite3_reset(stmt);
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    Cached c;
    PrefEntry& e = c.entry;
    const auto* key = static_cast<const char*>(sqlite3_column_blob(stmt, 0));
    e.key.assign(key ? key : "", key ? static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)) : 0);
    const int type = sqlite3_column_int(stmt, 1);
    if (type == PrefEntry::Int) {
      e.type = PrefEntry::Int;
      // Read as 64 bits so the range test sees the real value: 3000000000 exceeds INT_MAX
      // (2147483647), so it becomes unreadable with i = 0 instead of wrapping to a wrong number.
      const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
      c.readable = sqlite3_column_type(stmt, 2) == SQLITE_INTEGER && v >= INT_MIN && v <= INT_MAX;
      e.i = v >= INT_MIN && v <= INT_MAX ? static_cast<int>(v) : 0;
    } else if (type == PrefEntry::Float) {
      e.type = PrefEntry::Float;
      // Asked before the value is fetched, because fetching may convert it and leave the reported
      // type undefined.
      const int t = sqlite3_column_type(stmt, 3);
      // A double no float holds reads as absent, like an int out of range.
      const double d = sqlite3_column_double(stmt, 3);
      // Tested before the cast, since converting a double beyond float's range is undefined; 1e39
      // fails against FLT_MAX, about 3.4e38.
      const bool fits = std::isfinite(d) && std::fabs(d) <= FLT_MAX;
      c.readable = (t == SQLITE_FLOAT || t == SQLITE_INTEGER) && fits;
      e.f = fits ? static_cast<float>(d) : 0.0f;
    } else if (type == PrefEntry::String) {
      e.type = PrefEntry::String;
      // An empty string is a readable value; only NULL counts as absent.
      c.readable = sqlite3_column_type(stmt, 4) != SQLITE_NULL;
      const auto* text = static_cast<const char*>(sqlite3_column_blob(stmt, 4));
      e.s.assign(text ? text : "", text ? static_cast<std::size_t>(sqlite3_column_bytes(stmt, 4)) : 0);
    } else {
      // Present (HasKey) but neither read nor listed.
      Log::Warn("prefs: entry " + Quoted(e.key) + " has unknown type " + std::to_string(type) + "; ignored");
      c.readable = c.listed = false;
    }
    std::string k = e.key;
    copy_.insert_or_assign(std::move(k), std::move(c));
  }
  // Ends the read, which would otherwise hold its snapshot of the file open.
  sqlite3_reset(stmt);
  // The loop also stops on errors, so a partly filled copy is dropped instead of passing for the
  // whole table.
  if (rc != SQLITE_DONE) {
    failure = sqlite3_errmsg(db_);
    copy_.clear();
    return false;
  }
  return true;
}

}  // namespace rt
