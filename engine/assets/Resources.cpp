/*
 * Turns resource paths into files under one root folder and reads them as text or JSON. A path
 * passes two checks, CheckText on its characters and then Walk on the disk, before Resolve or
 * ResolveFile gives out the file's location. LoadText, LoadJson, Exists and List build on these
 * and log a refused path, while Resolve, ReadFile and ParseJson hand the error back to the caller.
 * The root and its form with links resolved sit in one static state that SetRoot changes together.
 */
#include "engine/assets/Resources.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/JsonNesting.h"
#include "engine/core/Log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

fs::path FindDefaultRoot() {
  std::error_code ec;
  auto isDir = [&](const fs::path& p) { return !p.empty() && fs::is_directory(p, ec); };
  // The variable counts only when it names a directory; otherwise the search goes on.
  if (const char* env = std::getenv("QUORVEL_RESOURCES"); env && *env && isDir(env)) return env;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && !exe.empty()) {
    const fs::path bin = exe.parent_path();
    // For an executable in /opt/app/bin this tries the folder under /opt/app/share, then
    // /opt/app/bin/resources. A candidate must hold a Levels folder, so an unrelated resources
    // folder is passed over.
    for (const fs::path& candidate :
         {bin.parent_path() / "share" / "quorvel" / "resources", bin / "resources"})
      if (isDir(candidate / "Levels")) return candidate;
  }
  return fs::path(QV_SOURCE_DIR) / "resources";
}

// Refresh must follow each change of root: Walk starts from canonical, while the paths given out
// start from root.
struct RootState {
  fs::path root = Resources::DefaultRoot();
  fs::path canonical;  // links resolved, for the containment check
  void Refresh() {
    std::error_code ec;
    // The weak form accepts a root whose last parts do not exist yet; the fallback only tidies the
    // text.
    canonical = fs::weakly_canonical(root, ec);
    if (ec) canonical = root.lexically_normal();
  }
};

RootState& State() {
  static RootState s = [] {
    RootState r;
    r.Refresh();
    return r;
  }();
  return s;
}

}  // namespace

const fs::path& Resources::DefaultRoot() {
  static const fs::path root = FindDefaultRoot();
  return root;
}

namespace {

std::string Quote(std::string_view path) { return "\"" + std::string(path) + "\""; }

// Resolves and logs what went wrong.
bool ResolveLogged(std::string_view path, fs::path& out) {
  std::string error;
  if (Resources::Resolve(path, out, error)) return true;
  Debug::LogError("resources: " + error);
  return false;
}

bool IsFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

}  // namespace

const fs::path& Resources::Root() { return State().root; }

void Resources::SetRoot(fs::path root) {
  root = root.lexically_normal();
  // A trailing slash leaves an empty last element, so "data/" is cut back to "data". "/" is its
  // own parent and stays.
  if (!root.has_filename() && root.has_parent_path()) root = root.parent_path();
  State().root = std::move(root);
  State().Refresh();
}

namespace {

// The checks that need only the text of a path.
bool CheckText(std::string_view path, std::string& error) {
  if (path.find('\\') != std::string_view::npos) {
    error = "path " + Quote(path) + " uses '\\'; resource paths use '/'";
    return false;
  }
  if (!path.empty() && path[0] == '/') {
    error = "path " + Quote(path) + " is absolute; resource paths are relative to the root";
    return false;
  }
  // Looks at the second character alone, so "C:/x" is refused and so is a relative name such as
  // "a:b".
  if (path.size() > 1 && path[1] == ':') {
    error = "path " + Quote(path) + " names a drive; resource paths are relative to the root";
    return false;
  }
  // Compares whole segments: "a/../b" is refused, while "a..b" passes.
  for (size_t start = 0; start <= path.size();) {
    size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    if (path.substr(start, slash - start) == "..") {
      error = "path " + Quote(path) + " has a \"..\" segment; resource paths stay under the root";
      return false;
    }
    start = slash + 1;
  }
  return true;
}

// Walks the components below the (already resolved) root, one lstat each; a full resolution
// happens only where a component is a link, which must stay inside the root. `last` receives
// the lstat of the final component (followed if it is a link); false when it does not exist.
bool Walk(std::string_view path, std::string& real, struct stat& last, bool& exists,
          std::string& error) {
  const RootState& s = State();
  real = s.canonical.native();
  exists = true;
  last = {};
  last.st_mode = S_IFDIR;  // the root itself
  for (size_t start = 0; start <= path.size();) {
    size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    std::string_view part = path.substr(start, slash - start);
    start = slash + 1;
    // Empty and "." segments add nothing, so "a//b/./c" gives the same real path as "a/b/c".
    if (part.empty() || part == ".") continue;
    real += '/';
    real += part;
    // Below a missing component the rest is still appended, which gives a full path without
    // further look-ups.
    if (!exists) continue;
    if (::lstat(real.c_str(), &last) != 0) {
      exists = false;
      continue;
    }
    if (!S_ISLNK(last.st_mode)) continue;
    std::error_code ec;
    fs::path target = fs::weakly_canonical(fs::path(real), ec);
    if (ec) continue;
    // Purely textual: with the root /data, a target of /etc/x becomes "../etc/x", and its first
    // element gives it away.
    fs::path rel = target.lexically_relative(s.canonical);
    if (rel.empty() || *rel.begin() == "..") {
      error = "path " + Quote(path) + " leads outside the resource root";
      return false;
    }
    // The walk goes on from the link's target, and stat replaces the link's own mode in `last`
    // with that of the target.
    real = target.native();
    if (::stat(real.c_str(), &last) != 0) exists = false;
  }
  return true;
}

}  // namespace

bool Resources::Resolve(std::string_view path, fs::path& out, std::string& error) {
  if (!CheckText(path, error)) return false;
  std::string real;
  struct stat st;
  bool exists;
  if (!Walk(path, real, st, exists, error)) return false;
  // Built from the root as it was set, with links left in; a path that does not exist yet still
  // resolves.
  out = State().root / fs::path(std::string(path));
  return true;
}

bool Resources::ResolveFile(std::string_view path, fs::path& out, std::string& real,
                            FileStamp& stamp, std::string& error) {
  if (!CheckText(path, error)) return false;
  struct stat st;
  bool exists;
  if (!Walk(path, real, st, exists, error)) return false;
  out = State().root / fs::path(std::string(path));
  // A missing file or a folder is no failure here: the call returns true with stamp.exists false,
  // and the caller decides.
  stamp = {};
  if (exists && S_ISREG(st.st_mode)) {
    stamp.exists = true;
    stamp.mtimeNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.size = static_cast<uint64_t>(st.st_size);
  }
  return true;
}

bool Resources::ReadFile(const fs::path& file, std::string& out, std::string& error) {
  // Folders are turned away first, because on Linux opening one as a stream can succeed and fail
  // only when read.
  if (!IsFile(file)) {
    error = "no such file";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open the file";
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  out = std::move(ss).str();
  return true;
}

bool Resources::ParseJson(std::string_view text, nlohmann::json& out, std::string& error) {
  auto where = [&](size_t at) {
    size_t line = 1, lineStart = 0;
    for (size_t i = 0; i < at; ++i)
      if (text[i] == '\n') {
        ++line;
        lineStart = i + 1;
      }
    return "line " + std::to_string(line) + ", column " + std::to_string(at - lineStart + 1);
  };
  size_t deepAt = 0;
  if (!JsonNestingError(text, kMaxJsonDepth, &deepAt).empty()) {
    error = where(deepAt) + ": nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    return false;
  }
  try {
    out = nlohmann::json::parse(text.begin(), text.end());
    return true;
  } catch (const nlohmann::json::parse_error& e) {
    // e.byte is the 1-based offset of the character the parser stopped at.
    size_t at = std::min<size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
    // Drops the library's own prefix with its error id and position, since `where` already gives
    // the position.
    std::string what = e.what();
    size_t p = what.find("syntax error");
    if (p == std::string::npos) p = what.find("parse error");
    if (p != std::string::npos) what = what.substr(p);
    error = where(at) + ": " + what;
    return false;
  } catch (const std::exception& e) {
    // A number too large for a double, for example, is not a parse_error and brings no offset to
    // point at.
    error = e.what();
    return false;
  }
}

std::string Resources::WithJsonExtension(std::string_view path) {
  std::string p(path);
  if (!p.ends_with(".json")) p += ".json";
  return p;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  fs::path file;
  if (!ResolveLogged(path, file)) return std::nullopt;
  std::string text, error;
  if (!ReadFile(file, text, error)) {
    Debug::LogError("resources: " + Quote(path) + ": " + error);
    return std::nullopt;
  }
  return text;
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view path) {
  std::string name = WithJsonExtension(path);
  // LoadText has already logged its own failure, so only parse errors are logged here.
  auto text = LoadText(name);
  if (!text) return std::nullopt;
  nlohmann::json doc;
  std::string error;
  if (!ParseJson(*text, doc, error)) {
    Debug::LogError(name + ": " + error);
    return std::nullopt;
  }
  return doc;
}

bool Resources::Exists(std::string_view path) {
  fs::path file;
  // A refused path is logged, while one that is merely absent returns false in silence.
  if (!ResolveLogged(path, file)) return false;
  std::error_code ec;
  if (fs::exists(file, ec)) return true;
  return IsFile(State().root / WithJsonExtension(path));
}

std::vector<std::string> Resources::List(std::string_view folder, bool recursive) {
  std::vector<std::string> out;
  fs::path dir;
  if (!ResolveLogged(folder, dir)) return out;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return out;
  auto add = [&](const fs::directory_entry& e) {
    if (!e.is_regular_file(ec)) return;
    // Relative to the root and not to `folder`, so a result can go straight back into LoadText.
    out.push_back(e.path().lexically_relative(State().root).generic_string());
  };
  if (recursive) {
    for (auto it = fs::recursive_directory_iterator(dir, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
      add(*it);
  } else {
    // A read error ends the loop through ec instead of an exception, and what was found so far is
    // kept.
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
      add(*it);
  }
  // Directory order is unspecified, so sorting makes the result repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace eng
