#include "engine/store/PreferenceStore.h"

#include <sqlite3.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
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

// Errors that mean the file itself is bad, as opposed to busy or out of reach.
bool IsDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_READONLY ||
         primary == SQLITE_CANTOPEN || primary == SQLITE_PERM || primary == SQLITE_IOERR ||
         primary == SQLITE_ERROR;
}

std::string g_dataFolderOverride;

}  // namespace

struct PreferenceStore::Impl {
  sqlite3* db = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* del = nullptr;
  sqlite3_stmt* delAll = nullptr;
  bool inMemory = false;
  bool writeFailureLogged = false;
  std::unordered_set<std::string> typeWarned;

  ~Impl() { Close(); }

  void Close() {
    for (sqlite3_stmt** s : {&get, &set, &del, &delAll}) {
      sqlite3_finalize(*s);
      *s = nullptr;
    }
    if (db) sqlite3_close(db);
    db = nullptr;
  }

  // Opens `file`, sets it up and checks it. On failure returns the SQLite code and leaves the
  // store closed; `why` says what went wrong.
  int Open(const std::string& file, std::string& why) {
    int rc =
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
      sqlite3_busy_timeout(db, 2000);
      rc = Setup();
    }
    if (rc == SQLITE_OK && sqlite3_db_readonly(db, "main") == 1) rc = SQLITE_READONLY;
    if (rc != SQLITE_OK) {
      why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
      if (why.empty() || why == "not an error") why = sqlite3_errstr(rc);
      Close();
    }
    return rc;
  }

  int Setup() {
    // WAL with NORMAL sync: a commit is in the log before Set returns, so a killed process
    // loses nothing; Save() checkpoints with a full sync for power loss.
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL,"
        " value NOT NULL);";
    int rc = sqlite3_exec(db, setup, nullptr, nullptr, nullptr);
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
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &s, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(s);
    bool ok = rc == SQLITE_ROW &&
              std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) == "ok";
    sqlite3_finalize(s);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return rc;
    return ok ? SQLITE_OK : SQLITE_CORRUPT;
  }

  void OpenInMemory() {
    inMemory = true;
    std::string why;
    if (Open(":memory:", why) != SQLITE_OK)
      Debug::LogError("PreferenceStore: cannot even keep preferences in memory: " + why);
  }

  // Runs a bound write statement; reports the first failure only, so a full disk does not
  // flood the log.
  void RunWrite(sqlite3_stmt* s, std::string_view key) {
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (rc != SQLITE_DONE && !writeFailureLogged) {
      writeFailureLogged = true;
      std::string what =
          s == delAll ? "deleting all keys" : "write of key \"" + std::string(key) + "\"";
      Debug::LogError("PreferenceStore: " + what + " failed: " + sqlite3_errmsg(db));
    }
  }

  // A null pointer would bind SQL NULL; an empty view must stay an empty text.
  static void BindText(sqlite3_stmt* s, int index, std::string_view text) {
    sqlite3_bind_text(s, index, text.data() ? text.data() : "", static_cast<int>(text.size()),
                      SQLITE_STATIC);
  }
  void BindKey(sqlite3_stmt* s, std::string_view key) { BindText(s, 1, key); }

  // Steps `get` for `key`; on a row the caller reads columns and must call EndRead.
  bool BeginRead(std::string_view key, ValueType& type) {
    if (!get) return false;
    BindKey(get, key);
    if (sqlite3_step(get) != SQLITE_ROW) {
      EndRead();
      return false;
    }
    type = static_cast<ValueType>(sqlite3_column_int(get, 0));
    return true;
  }
  void EndRead() {
    sqlite3_reset(get);
    sqlite3_clear_bindings(get);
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

PreferenceStore::PreferenceStore(std::string dbPath)
    : impl_(std::make_unique<Impl>()), path_(std::move(dbPath)) {
  std::error_code ec;
  fs::path parent = fs::path(path_).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);

  std::string why;
  int rc = impl_->Open(path_, why);
  if (rc != SQLITE_OK && IsDamage(rc) && fs::exists(path_, ec)) {
    std::string aside = path_ + ".corrupt";
    Debug::LogError("PreferenceStore: " + path_ + " cannot be used (" + why + "); moved to " +
                    aside + " and starting afresh");
    fs::rename(path_, aside, ec);
    if (!ec) {
      // The log and index belong to the bad file; a fresh database must not replay them.
      std::error_code ignore;
      fs::rename(path_ + "-wal", aside + "-wal", ignore);
      fs::remove(path_ + "-shm", ignore);
      rc = impl_->Open(path_, why);
    } else {
      why = "cannot move it aside: " + ec.message();
    }
  }
  if (rc != SQLITE_OK) {
    Debug::LogError("PreferenceStore: cannot open " + path_ + " (" + why +
                    "); preferences are kept in memory for this run");
    impl_->OpenInMemory();
  }
}

PreferenceStore::~PreferenceStore() = default;

bool PreferenceStore::inMemory() const { return impl_->inMemory; }

int PreferenceStore::GetInt(std::string_view key, int defaultValue) {
  ValueType t;
  if (!impl_->BeginRead(key, t)) return defaultValue;
  int v =
      impl_->TypeMatches(key, t, ValueType::Int) ? sqlite3_column_int(impl_->get, 1) : defaultValue;
  impl_->EndRead();
  return v;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) {
  ValueType t;
  if (!impl_->BeginRead(key, t)) return defaultValue;
  float v = impl_->TypeMatches(key, t, ValueType::Float)
                ? static_cast<float>(sqlite3_column_double(impl_->get, 1))
                : defaultValue;
  impl_->EndRead();
  return v;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
  ValueType t;
  if (!impl_->BeginRead(key, t)) return std::string(defaultValue);
  std::string v(defaultValue);
  if (impl_->TypeMatches(key, t, ValueType::String)) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(impl_->get, 1));
    v.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(impl_->get, 1)));
  }
  impl_->EndRead();
  return v;
}

std::string PreferenceStore::GetAsText(std::string_view key) {
  ValueType t;
  if (!impl_->BeginRead(key, t)) return {};
  std::string v;
  sqlite3_stmt* g = impl_->get;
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
  if (!impl_->db) return out;
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(impl_->db, "SELECT key, type FROM prefs ORDER BY key", -1, &s, nullptr) !=
      SQLITE_OK)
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
  sqlite3_stmt* s = impl_->set;
  if (!s) return;
  impl_->BindKey(s, key);
  sqlite3_bind_int(s, 2, static_cast<int>(ValueType::Int));
  sqlite3_bind_int(s, 3, value);
  impl_->RunWrite(s, key);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
  sqlite3_stmt* s = impl_->set;
  if (!s) return;
  impl_->BindKey(s, key);
  sqlite3_bind_int(s, 2, static_cast<int>(ValueType::Float));
  sqlite3_bind_double(s, 3, static_cast<double>(value));
  impl_->RunWrite(s, key);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  sqlite3_stmt* s = impl_->set;
  if (!s) return;
  impl_->BindKey(s, key);
  sqlite3_bind_int(s, 2, static_cast<int>(ValueType::String));
  Impl::BindText(s, 3, value);
  impl_->RunWrite(s, key);
}

bool PreferenceStore::HasKey(std::string_view key) {
  ValueType t;
  if (!impl_->BeginRead(key, t)) return false;
  impl_->EndRead();
  return true;
}

void PreferenceStore::DeleteKey(std::string_view key) {
  if (!impl_->del) return;
  impl_->BindKey(impl_->del, key);
  impl_->RunWrite(impl_->del, key);
}

void PreferenceStore::DeleteAll() {
  if (impl_->delAll) impl_->RunWrite(impl_->delAll, {});
}

void PreferenceStore::Save() {
  if (!impl_->db || impl_->inMemory) return;
  // Copies the log into the database with a full sync, so the values survive a power cut too.
  int rc =
      sqlite3_wal_checkpoint_v2(impl_->db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK && rc != SQLITE_BUSY)
    Debug::LogError(std::string("PreferenceStore: save failed: ") + sqlite3_errmsg(impl_->db));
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
