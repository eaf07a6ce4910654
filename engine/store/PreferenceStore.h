#pragma once
// Key-value preference store on SQLite. Every write goes to the database at once; Save() makes
// it durable. A value read as the wrong type answers the default and is reported once.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class PreferenceStore {
 public:
  // Full: the player's data; every write survives the process being killed, a Save() a power cut
  // too. Scratch: a file thrown away when its run ends (a play script's own folder, the monkey's):
  // nothing is synced to the disk, so a write still survives the process being killed but not
  // the machine going down, and costs no disk flush.
  enum class Durability { Full, Scratch };

  // Opens or creates the database file. Never throws: when the file cannot be opened the store
  // keeps values in memory and says so in the log.
  explicit PreferenceStore(std::string dbPath, Durability durability = Durability::Full);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  int GetInt(std::string_view key, int defaultValue = 0);
  float GetFloat(std::string_view key, float defaultValue = 0.0f);
  std::string GetString(std::string_view key, std::string_view defaultValue = "");
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key);
  void DeleteKey(std::string_view key);
  void DeleteAll();
  void Save();

  // The stored value as text ("12", "0.5", "abc"); empty when absent. Play-script checks use it.
  std::string GetAsText(std::string_view key);
  // Every stored value, by key, with its type: what a recording needs to start a replay alike.
  struct Entry {
    enum class Type { Int, Float, String } type;
    std::string key, text;  // text as GetAsText gives it
  };
  std::vector<Entry> Entries();
  const std::string& path() const { return path_; }
  // True when the file could not be used and values live only as long as this object.
  bool inMemory() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string path_;
};

// The running world's store (World::Current()->Singleton<PreferenceStore>()), the way game code
// reaches it. Without one, reads answer defaults and writes are dropped, reported once.
struct PlayerPrefs {
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static void Save();
};

// Where the game keeps its data: --data-dir if given, else $XDG_DATA_HOME/quorvel, else
// ~/.local/share/quorvel. Created on demand.
std::string DataFolder();
void SetDataFolderOverride(std::string dir);
// The running world's data folder: the folder of its preference store (a play script's own
// folder, --data-dir), else DataFolder(). No trailing separator.
std::string PersistentDataPath();
// The preference database in DataFolder().
std::string PreferenceFile();

}  // namespace eng
