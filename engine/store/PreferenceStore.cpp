#include "engine/store/PreferenceStore.h"

#include <sqlite3.h>

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <system_error>
#include <unordered_set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

enum class ValueType { Int, Float, String };

const char* TypeName(ValueType t) {
  switch (t) {
    case ValueType::Int:
      return "int";
    case ValueType::Float:
      return "float";
    case ValueType::String:
      return "string";
  }
  return "?";
}

std::string FloatText(float v) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

// Only what SQLite itself proves damaged is set aside; a read-only file, a full disk or an I/O
// error leaves an intact file that must never be replaced.
bool IsDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// A value as written, so a change made while the file cannot be written can be replayed later.
struct Value {
  ValueType type = ValueType::Int;
  int i = 0;
  double f = 0;
  std::string s;
};

// While the file cannot be written, it is tried again this often (and on every Save).
constexpr auto kRetryInterval = std::chrono::seconds(5);

std::string g_dataFolderOverride;

// A free name beside `path` for a damaged file: .corrupt-1, .corrupt-2, ...
std::string AsideName(const std::string& path) {
  std::error_code ec;
  for (int n = 1;; ++n) {
    std::string name = path + ".corrupt-" + std::to_string(n);
    if (!fs::exists(name, ec) && !fs::exists(name + "-wal", ec)) return name;
  }
}

// A reason SQLite gives; its generic text when the connection has none.
std::string Why(sqlite3* db, int rc) {
  std::string why = db ? sqlite3_errmsg(db) : "";
  if (why.empty() || why == "not an error") why = sqlite3_errstr(rc);
  return why;
}

// One open database with the statements the store runs.
struct Connection {
  bool sync = true;  // false for a scratch file: no flush to the disk, ever
  sqlite3* db = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* del = nullptr;
  sqlite3_stmt* delAll = nullptr;

  Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { Close(); }

  void Swap(Connection& o) {
    std::swap(db, o.db);
    std::swap(get, o.get);
    std::swap(set, o.set);
    std::swap(del, o.del);
    std::swap(delAll, o.delAll);
  }

  void Close() {
    for (sqlite3_stmt** st : {&get, &set, &del, &delAll}) {
      sqlite3_finalize(*st);
      *st = nullptr;
    }
    if (db) sqlite3_close(db);
    db = nullptr;
  }

  // Opens `file` for writing, sets it up and checks it. On failure returns the SQLite code and
  // stays closed; `why` says what went wrong. `from` (may be null) is copied in before setup.
  int Open(const std::string& file, std::string& why, sqlite3* from = nullptr) {
    int rc =
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
      sqlite3_busy_timeout(db, 2000);
      if (from) rc = CopyFrom(from);
      if (rc == SQLITE_OK) rc = Setup();
    }
    if (rc == SQLITE_OK && sqlite3_db_readonly(db, "main") == 1) rc = SQLITE_READONLY;
    if (rc != SQLITE_OK) {
      why = Why(db, rc);
      Close();
    }
    return rc;
  }

  int CopyFrom(sqlite3* from) {
    sqlite3_backup* b = sqlite3_backup_init(db, "main", from, "main");
    if (!b) return sqlite3_errcode(db);
    sqlite3_backup_step(b, -1);
    return sqlite3_backup_finish(b);
  }

  int Setup() {
    // WAL with NORMAL sync: a commit is in the log before Set returns, so a killed process
    // loses nothing; Save() checkpoints with a full sync for power loss. A scratch file turns
    // syncing off first, so that creating it (and the switch to WAL) flushes nothing either.
    const std::string setup =
        std::string(sync ? "PRAGMA synchronous=NORMAL;" : "PRAGMA synchronous=OFF;") +
        "PRAGMA journal_mode=WAL;"
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL,"
        " value NOT NULL);";
    int rc = sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = QuickCheck();
    if (rc != SQLITE_OK) return rc;
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&get, "SELECT type, value FROM prefs WHERE key = ?1"},
        {&set,
         "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) ON CONFLICT(key) DO UPDATE "
         "SET type = excluded.type, value = excluded.value"},
        {&del, "DELETE FROM prefs WHERE key = ?1"},
        {&delAll, "DELETE FROM prefs"},
    };
    for (auto& [stmt, sql] : statements) {
      rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
      if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
  }

  int QuickCheck() {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(st);
    bool ok = rc == SQLITE_ROW &&
              std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return rc;
    return ok ? SQLITE_OK : SQLITE_CORRUPT;
  }

  // A null pointer would bind SQL NULL; an empty view must stay an empty text.
  static void BindText(sqlite3_stmt* st, int index, std::string_view text) {
    sqlite3_bind_text(st, index, text.data() ? text.data() : "", static_cast<int>(text.size()),
                      SQLITE_STATIC);
  }

  static int Step(sqlite3_stmt* st) {
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

  // Each answers SQLITE_OK or the failure.
  int Put(std::string_view key, const Value& v) {
    BindText(set, 1, key);
    sqlite3_bind_int(set, 2, static_cast<int>(v.type));
    switch (v.type) {
      case ValueType::Int:
        sqlite3_bind_int(set, 3, v.i);
        break;
      case ValueType::Float:
        sqlite3_bind_double(set, 3, v.f);
        break;
      case ValueType::String:
        BindText(set, 3, v.s);
        break;
    }
    return Step(set);
  }
  int Erase(std::string_view key) {
    BindText(del, 1, key);
    return Step(del);
  }
  int EraseAll() { return Step(delAll); }
};

}  // namespace

struct PreferenceStore::Impl {
  std::string path;
  Connection conn;
  bool inMemory = false;
  // In memory because the file could not be written: the changes since are kept to be written
  // there once it can be (a key without a value was deleted; clearAll deletes every key first).
  bool retry = false;
  std::map<std::string, std::optional<Value>, std::less<>> pending;
  bool clearAll = false;
  std::chrono::steady_clock::time_point lastTry;
  bool writeFailureLogged = false;
  std::unordered_set<std::string> typeWarned;

  // Moves to a database in memory, said once. `source` (may be null) holds what the file had;
  // it is copied so reads answer as before.
  void FallBack(const std::string& why, sqlite3* source) {
    Connection memory;
    std::string err;
    bool copied = source && memory.Open(":memory:", err, source) == SQLITE_OK;
    if (!copied && memory.Open(":memory:", err) != SQLITE_OK) {
      Debug::LogError("PreferenceStore: cannot even keep preferences in memory: " + err);
      return;
    }
    std::error_code ec;
    const std::string note =
        !copied && fs::exists(path, ec) ? "; the values saved before cannot be read this run" : "";
    conn.Close();
    conn.Swap(memory);
    inMemory = true;
    retry = true;
    lastTry = std::chrono::steady_clock::now();
    if (!writeFailureLogged) {
      writeFailureLogged = true;
      Debug::LogError("PreferenceStore: cannot write " + path + " (" + why +
                      "); preferences are kept in memory and written there once it can be" + note);
    }
  }

  // Opens the file as it stands, only to read it (no log or index of its own is written).
  sqlite3* OpenToRead() {
    std::string file;
    for (char c : path) {
      if (c == '%' || c == '?' || c == '#') {
        static constexpr char kHex[] = "0123456789abcdef";
        file += '%';
        file += kHex[static_cast<unsigned char>(c) >> 4];
        file += kHex[c & 15];
      } else {
        file += c;
      }
    }
    for (const std::string& uri : {"file:" + file + "?mode=ro", "file:" + file + "?immutable=1"}) {
      sqlite3* db = nullptr;
      if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
              SQLITE_OK &&
          sqlite3_exec(db, "SELECT count(*) FROM prefs", nullptr, nullptr, nullptr) == SQLITE_OK)
        return db;
      sqlite3_close(db);
    }
    return nullptr;
  }

  // Writes the changes kept in memory to the file and goes back to it; quiet when it still
  // cannot be written.
  void TryFile() {
    lastTry = std::chrono::steady_clock::now();
    Connection file;
    file.sync = conn.sync;
    std::string why;
    if (file.Open(path, why) != SQLITE_OK) return;
    bool ok = sqlite3_exec(file.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok && clearAll) ok = file.EraseAll() == SQLITE_OK;
    for (auto it = pending.begin(); ok && it != pending.end(); ++it)
      ok = (it->second ? file.Put(it->first, *it->second) : file.Erase(it->first)) == SQLITE_OK;
    if (!ok || sqlite3_exec(file.db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
      sqlite3_exec(file.db, "ROLLBACK", nullptr, nullptr, nullptr);
      return;
    }
    Debug::Log("PreferenceStore: " + path + " can be written again; " +
               std::to_string(pending.size() + (clearAll ? 1 : 0)) +
               " changes kept in memory are saved");
    conn.Swap(file);
    inMemory = retry = clearAll = false;
    pending.clear();
    writeFailureLogged = false;
  }

  // Runs a change on the database; a failure of the file moves to memory, where it is kept.
  template <class Change>
  void Write(Change change, std::string_view what) {
    if (!conn.db) return;
    int rc = change(conn);
    if (rc != SQLITE_OK && !inMemory) {
      FallBack(Why(conn.db, rc), conn.db);
      rc = change(conn);
    }
    if (rc != SQLITE_OK) {
      if (!writeFailureLogged) {
        writeFailureLogged = true;
        Debug::LogError("PreferenceStore: " + std::string(what) + " failed: " + Why(conn.db, rc));
      }
      return;
    }
    if (retry && std::chrono::steady_clock::now() - lastTry >= kRetryInterval) TryFile();
  }

  void Put(std::string_view key, Value v) {
    Write(
        [&](Connection& c) {
          const int rc = c.Put(key, v);
          if (rc == SQLITE_OK && retry) pending.insert_or_assign(std::string(key), v);
          return rc;
        },
        "write of key \"" + std::string(key) + "\"");
  }
  void Erase(std::string_view key) {
    Write(
        [&](Connection& c) {
          const int rc = c.Erase(key);
          if (rc == SQLITE_OK && retry) pending.insert_or_assign(std::string(key), std::nullopt);
          return rc;
        },
        "deleting key \"" + std::string(key) + "\"");
  }
  void EraseAll() {
    Write(
        [&](Connection& c) {
          const int rc = c.EraseAll();
          if (rc == SQLITE_OK && retry) {
            pending.clear();
            clearAll = true;
          }
          return rc;
        },
        "deleting all keys");
  }

  // Steps `get` for `key`; on a row the caller reads columns and must call EndRead.
  bool BeginRead(std::string_view key, ValueType& type) {
    if (!conn.get) return false;
    Connection::BindText(conn.get, 1, key);
    if (sqlite3_step(conn.get) != SQLITE_ROW) {
      EndRead();
      return false;
    }
    type = static_cast<ValueType>(sqlite3_column_int(conn.get, 0));
    return true;
  }
  void EndRead() {
    sqlite3_reset(conn.get);
    sqlite3_clear_bindings(conn.get);
  }

  // True when the stored value has the asked type; otherwise reports once per key.
  bool TypeMatches(std::string_view key, ValueType stored, ValueType asked) {
    if (stored == asked) return true;
    if (typeWarned.emplace(key).second)
      Debug::LogWarning("PreferenceStore: key \"" + std::string(key) + "\" holds a " +
                        TypeName(stored) + ", read as " + TypeName(asked) +
                        "; answering the default");
    return false;
  }
};

PreferenceStore::PreferenceStore(std::string dbPath, Durability durability)
    : impl_(std::make_unique<Impl>()), path_(std::move(dbPath)) {
  impl_->path = path_;
  impl_->conn.sync = durability == Durability::Full;
  std::error_code ec;
  fs::path parent = fs::path(path_).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);

  // A database is never empty: a file of no bytes lost what it held.
  if (fs::is_regular_file(path_, ec) && fs::file_size(path_, ec) == 0 && !ec)
    Debug::LogError("PreferenceStore: " + path_ +
                    " is empty (no bytes), so nothing saved before is there; starting afresh");

  std::string why;
  int rc = impl_->conn.Open(path_, why);
  if (rc != SQLITE_OK && IsDamage(rc) && fs::exists(path_, ec)) {
    const std::string aside = AsideName(path_);
    Debug::LogError("PreferenceStore: " + path_ + " is damaged (" + why + "); moved to " + aside +
                    " and starting afresh");
    fs::rename(path_, aside, ec);
    if (!ec) {
      // The log and index belong to the bad file; a fresh database must not replay them.
      std::error_code ignore;
      fs::rename(path_ + "-wal", aside + "-wal", ignore);
      fs::remove(path_ + "-shm", ignore);
      rc = impl_->conn.Open(path_, why);
    } else {
      why = "cannot move it aside: " + ec.message();
    }
  }
  if (rc != SQLITE_OK) {
    sqlite3* saved = impl_->OpenToRead();
    impl_->FallBack(why, saved);
    sqlite3_close(saved);
  }
}

PreferenceStore::~PreferenceStore() {
  // A last try, so changes kept in memory reach a file that can be written by now.
  if (impl_->retry) impl_->TryFile();
}

bool PreferenceStore::inMemory() const { return impl_->inMemory; }

int PreferenceStore::GetInt(std::string_view key, int defaultValue) {
  ValueType t;
  if (!impl_->BeginRead(key, t)) return defaultValue;
  int v = impl_->TypeMatches(key, t, ValueType::Int) ? sqlite3_column_int(impl_->conn.get, 1)
                                                     : defaultValue;
  impl_->EndRead();
  return v;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) {
  ValueType t;
  if (!impl_->BeginRead(key, t)) return defaultValue;
  float v = impl_->TypeMatches(key, t, ValueType::Float)
                ? static_cast<float>(sqlite3_column_double(impl_->conn.get, 1))
                : defaultValue;
  impl_->EndRead();
  return v;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
  ValueType t;
  if (!impl_->BeginRead(key, t)) return std::string(defaultValue);
  std::string v(defaultValue);
  if (impl_->TypeMatches(key, t, ValueType::String)) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(impl_->conn.get, 1));
    v.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(impl_->conn.get, 1)));
  }
  impl_->EndRead();
  return v;
}

std::string PreferenceStore::GetAsText(std::string_view key) {
  ValueType t;
  if (!impl_->BeginRead(key, t)) return {};
  std::string v;
  sqlite3_stmt* g = impl_->conn.get;
  switch (t) {
    case ValueType::Int:
      v = std::to_string(sqlite3_column_int(g, 1));
      break;
    case ValueType::Float:
      v = FloatText(static_cast<float>(sqlite3_column_double(g, 1)));
      break;
    case ValueType::String: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(g, 1));
      v.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(g, 1)));
      break;
    }
  }
  impl_->EndRead();
  return v;
}

std::vector<PreferenceStore::Entry> PreferenceStore::Entries() {
  std::vector<Entry> out;
  if (!impl_->conn.db) return out;
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(impl_->conn.db, "SELECT key, type FROM prefs ORDER BY key", -1, &s,
                         nullptr) != SQLITE_OK)
    return out;
  while (sqlite3_step(s) == SQLITE_ROW) {
    const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
    Entry::Type type = Entry::Type::String;
    switch (static_cast<ValueType>(sqlite3_column_int(s, 1))) {
      case ValueType::Int:
        type = Entry::Type::Int;
        break;
      case ValueType::Float:
        type = Entry::Type::Float;
        break;
      case ValueType::String:
        break;
    }
    out.push_back({type, key, {}});
  }
  sqlite3_finalize(s);
  for (Entry& e : out) e.text = GetAsText(e.key);
  return out;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  Value v;
  v.type = ValueType::Int;
  v.i = value;
  impl_->Put(key, std::move(v));
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
  Value v;
  v.type = ValueType::Float;
  v.f = static_cast<double>(value);
  impl_->Put(key, std::move(v));
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  Value v;
  v.type = ValueType::String;
  v.s = std::string(value);
  impl_->Put(key, std::move(v));
}

bool PreferenceStore::HasKey(std::string_view key) {
  ValueType t;
  if (!impl_->BeginRead(key, t)) return false;
  impl_->EndRead();
  return true;
}

void PreferenceStore::DeleteKey(std::string_view key) { impl_->Erase(key); }

void PreferenceStore::DeleteAll() { impl_->EraseAll(); }

void PreferenceStore::Save() {
  if (impl_->retry) impl_->TryFile();
  if (!impl_->conn.db || impl_->inMemory) return;
  // Copies the log into the database with a full sync, so the values survive a power cut too.
  int rc = sqlite3_wal_checkpoint_v2(impl_->conn.db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr,
                                     nullptr);
  if (rc != SQLITE_OK && rc != SQLITE_BUSY)
    Debug::LogError(std::string("PreferenceStore: save failed: ") + sqlite3_errmsg(impl_->conn.db));
}

// ---------------------------------------------------------------------------------------------

namespace {
PreferenceStore* CurrentStore() {
  World* w = World::Current();
  PreferenceStore* s = w ? w->Singleton<PreferenceStore>() : nullptr;
  static bool reported = false;
  if (!s && !reported) {
    reported = true;
    Debug::LogWarning(
        "PlayerPrefs: no preference store in this world; reads answer defaults and writes are "
        "dropped");
  }
  return s;
}
}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  PreferenceStore* s = CurrentStore();
  return s ? s->GetInt(key, defaultValue) : defaultValue;
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  PreferenceStore* s = CurrentStore();
  return s ? s->GetFloat(key, defaultValue) : defaultValue;
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  PreferenceStore* s = CurrentStore();
  return s ? s->GetString(key, defaultValue) : std::string(defaultValue);
}
void PlayerPrefs::SetInt(std::string_view key, int value) {
  if (PreferenceStore* s = CurrentStore()) s->SetInt(key, value);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
  if (PreferenceStore* s = CurrentStore()) s->SetFloat(key, value);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  if (PreferenceStore* s = CurrentStore()) s->SetString(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) {
  PreferenceStore* s = CurrentStore();
  return s && s->HasKey(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
  if (PreferenceStore* s = CurrentStore()) s->DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
  if (PreferenceStore* s = CurrentStore()) s->DeleteAll();
}
void PlayerPrefs::Save() {
  if (PreferenceStore* s = CurrentStore()) s->Save();
}

// ---------------------------------------------------------------------------------------------

void SetDataFolderOverride(std::string dir) { g_dataFolderOverride = std::move(dir); }

std::string DataFolder() {
  fs::path dir;
  if (!g_dataFolderOverride.empty()) {
    dir = g_dataFolderOverride;
  } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
    // Relative values are to be ignored.
    dir = fs::path(xdg) / "quorvel";
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    dir = fs::path(home) / ".local" / "share" / "quorvel";
  } else {
    std::error_code ec;
    dir = fs::temp_directory_path(ec) / "quorvel";
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) Debug::LogError("DataFolder: cannot create " + dir.string() + ": " + ec.message());
  return dir.string();
}

std::string PersistentDataPath() {
  if (World* w = World::Current())
    if (PreferenceStore* store = w->Singleton<PreferenceStore>(); store && !store->inMemory()) {
      fs::path dir = fs::path(store->path()).parent_path();
      if (!dir.empty()) return dir.string();
    }
  return DataFolder();
}

std::string PreferenceFile() { return (fs::path(DataFolder()) / "preferences.db").string(); }

}  // namespace eng
