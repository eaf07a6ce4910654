#pragma once
// Data the game loads by path ("Levels/Level_7", "UI/HintPanel", "Localization.csv"), relative
// to one resource root. Paths can come from content, so anything that could leave the root (an
// absolute path, a ".." segment, a link pointing outside) is refused with a logged error.
#include <cstdint>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Resources {
 public:
  // Defaults to DefaultRoot().
  static const std::filesystem::path& Root();
  // Where the game's data is: $QUORVEL_RESOURCES, else share/quorvel/resources beside the
  // executable's bin/ (an installed game), else resources/ beside the executable, else the source
  // tree's resources/ (a build that runs where it was built). Found once.
  static const std::filesystem::path& DefaultRoot();
  static void SetRoot(std::filesystem::path root);

  // The file at `path` as it stands.
  static std::optional<std::string> LoadText(std::string_view path);
  // A JSON document; ".json" is added when the path does not end with it.
  static std::optional<nlohmann::json> LoadJson(std::string_view path);
  // A file or folder at `path`, or a JSON file at `path` + ".json".
  static bool Exists(std::string_view path);
  // Resource paths of the files in a folder ("" is the root), sorted; subfolders too when
  // recursive. A folder that does not exist lists nothing.
  static std::vector<std::string> List(std::string_view folder, bool recursive = false);

  // Building blocks that report through `error` instead of the log, for callers that add their
  // own context (templates name the node and key that asked for the path).
  static bool Resolve(std::string_view path, std::filesystem::path& out, std::string& error);
  // A regular file's identity for caches: changes when the file is written.
  struct FileStamp {
    bool exists = false;  // a regular file is there
    int64_t mtimeNs = 0;
    uint64_t size = 0;
    bool operator==(const FileStamp&) const = default;
  };
  // Resolve, plus the file's stamp and its path with links resolved (`real`, a good cache key),
  // in one look-up per path component.
  static bool ResolveFile(std::string_view path, std::filesystem::path& out, std::string& real,
                          FileStamp& stamp, std::string& error);
  static bool ReadFile(const std::filesystem::path& file, std::string& out, std::string& error);
  // Errors read "line L, column C: what". Text nested deeper than kMaxJsonDepth is refused:
  // building it would run out of stack.
  static constexpr int kMaxJsonDepth = 128;
  static bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error);
  static std::string WithJsonExtension(std::string_view path);
};

}  // namespace eng
