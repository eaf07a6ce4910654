/*
 * Builds trees of game objects from JSON templates. A file is parsed and checked once into a
 * Compiled tree, cached by its resolved path for as long as its stamp stays the same. A Builder
 * then makes the objects, treating each nested template as a unit with its own names. Plain
 * settings are written as a component is attached; references, records and event routes wait in
 * lists, since they may name objects not yet made, and Resolve settles them once the tree stands.
 * Most errors do not stop a build: they gather in the report and go to the log.
 */
#include "engine/assets/Templates.h"

#include <cxxabi.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"

namespace eng {

namespace fs = std::filesystem;
using json = nlohmann::json;

bool TemplateReport::Mentions(std::string_view text) const {
  for (auto& e : errors)
    if (e.find(text) != std::string::npos) return true;
  return false;
}

namespace {

// ---- compiled form ------------------------------------------------------------------------
// What a file parses to: the checks that need no live component are done once, here.

struct CComponent {
  std::string type;
  ComponentRegistry::Factory factory = nullptr;  // null: unknown type, already reported
  size_t size = 0;                               // sizeof the type, 0 when not known
  json settings;                                 // the entry without "type"
};

// An unset optional means the key was not given, which lets a node that uses a template override
// just the values it names and keep the rest of what the template set.
struct CNode {
  std::string name;
  bool hasName = false;
  std::string path;  // from the file's root, for messages
  std::optional<std::string> tag;
  std::optional<int> layer;
  std::optional<bool> active;
  std::optional<std::array<float, 4>> rect;
  std::optional<Vec3> scale;
  std::optional<float> rotation;
  std::string templatePath;
  std::vector<CComponent> components;
  std::vector<CNode> children;
};

// Shared as const between the cache and the builds that use it. Pending settings point at the JSON
// and path strings inside, so it has to outlive them; each Unit holds a share for that reason.
// Errors alone leave it buildable, while valid = false means there is no node to build.
struct Compiled {
  std::string file;  // stands for the file in messages
  bool valid = true;
  CNode root;
  std::vector<std::string> errors;
};

std::string Shown(const json& v) {
  std::string s = v.dump();
  // A text of 41 bytes or more becomes its first 37 and three dots, 40 in all, so a large value
  // cannot flood a message.
  if (s.size() > 40) s = s.substr(0, 37) + "...";
  return s;
}

// Like the three converters after it, this writes `out` only on success, so a refused setting
// leaves the field at the value it had.
bool ToFloat(const json& v, float& out) {
  if (!v.is_number()) return false;
  out = v.get<float>();
  return true;
}

bool ToInt(const json& v, int& out) {
  // The library stores unsigned and signed integers apart, so each is range-checked in its own
  // type. 3000000000 is refused as too large for an int, and 2.0 is refused because it is stored
  // as a float.
  if (v.is_number_unsigned()) {
    auto u = v.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
    out = static_cast<int>(u);
    return true;
  }
  if (!v.is_number_integer()) return false;
  auto i = v.get<int64_t>();
  if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(i);
  return true;
}

bool ToBool(const json& v, bool& out) {
  if (!v.is_boolean()) return false;
  out = v.get<bool>();
  return true;
}

bool ToString(const json& v, std::string& out) {
  if (!v.is_string()) return false;
  out = v.get<std::string>();
  return true;
}

// [x, y] or, when allowed, [x, y, z].
bool ToVec(const json& v, size_t minN, size_t maxN, float out[3]) {
  if (!v.is_array() || v.size() < minN || v.size() > maxN) return false;
  // Elements before a bad one have been written by the time this fails, so callers pass a scratch
  // array. Elements that are not given keep what the caller put there.
  for (size_t i = 0; i < v.size(); ++i)
    if (!ToFloat(v[i], out[i])) return false;
  return true;
}

class Compiler {
 public:
  // Works in one recursive pass. A bad key is reported and skipped, so the rest of its node and
  // the nodes below it still compile.
  explicit Compiler(Compiled& out) : out_(out) {}

  void Node(const json& j, CNode& n, const std::string& parentPath, size_t index) {
    auto name = j.find("name");
    if (name != j.end() && name->is_string()) {
      n.name = name->get<std::string>();
      n.hasName = true;
    }
    // A node without a name is shown by its place in the list: the third child of Panel reads
    // "Panel/#2".
    std::string segment = n.hasName ? n.name : "#" + std::to_string(index);
    n.path = parentPath.empty() ? segment : parentPath + "/" + segment;
    if (name != j.end() && !name->is_string())
      Error(n, "key \"name\": expected a string, got " + Shown(*name));
    // A node that uses a template may go without a name, since it then keeps the name of the
    // template's root.
    if (name == j.end() && !j.contains("template")) Error(n, "node has no \"name\"");

    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      const json& v = it.value();
      // The preset z of 1 serves a scale of two numbers: [2, 3] becomes (2, 3, 1).
      float vec[3] = {0, 0, 1};
      // The empty branch accepts the name, handled above, and keys that begin with "//", which act
      // as comments.
      if (key == "name" || key.starts_with("//")) {
      } else if (key == "tag") {
        Take(n, key, v, n.tag, ToString, "a string");
      } else if (key == "layer") {
        Take(n, key, v, n.layer, ToInt, "an integer");
      } else if (key == "active") {
        Take(n, key, v, n.active, ToBool, "true or false");
      } else if (key == "rotation") {
        Take(n, key, v, n.rotation, ToFloat, "degrees");
      } else if (key == "rect") {
        std::array<float, 4> r{};
        bool ok = v.is_array() && v.size() == 4;
        for (size_t i = 0; ok && i < 4; ++i) ok = ToFloat(v[i], r[i]);
        if (ok)
          n.rect = r;
        else
          Bad(n, key, "[x, y, w, h]", v);
      } else if (key == "scale") {
        float s;
        if (ToFloat(v, s))
          n.scale = Vec3{s, s, s};
        else if (ToVec(v, 2, 3, vec))
          n.scale = Vec3{vec[0], vec[1], vec[2]};
        else
          Bad(n, key, "a number or [x, y]", v);
      } else if (key == "template") {
        if (v.is_string() && !v.get<std::string>().empty())
          n.templatePath = v.get<std::string>();
        else
          Bad(n, key, "a resource path", v);
      } else if (key == "repeat") {
        // The address settles which node is the root: if the root's name is empty, its first child
        // also has an empty parent path and index 0.
        if (parentPath.empty() && index == 0 && &n == &out_.root)
          Error(n, "key \"repeat\": the root cannot be repeated");
        // Expanded by the parent once the node is compiled (see Repeat).
      } else if (key == "components") {
        if (v.is_array())
          for (size_t i = 0; i < v.size(); ++i) Component(v[i], n, i);
        else
          Bad(n, key, "a list of components", v);
      } else if (key == "children") {
        if (!v.is_array()) {
          Bad(n, key, "a list of nodes", v);
          continue;
        }
        for (size_t i = 0; i < v.size(); ++i) {
          if (!v[i].is_object()) {
            Error(n, "children[" + std::to_string(i) + "]: expected a node, got " + Shown(v[i]));
            continue;
          }
          // The reference to the new child stays good during the recursion, which adds only to the
          // child's own list. Repeat has to wait until after it, because it removes this element
          // and puts the copies in its place.
          n.children.emplace_back();
          Node(v[i], n.children.back(), n.path, i);
          if (auto rep = v[i].find("repeat"); rep != v[i].end()) Repeat(*rep, n.children);
        }
      } else {
        Error(n, "unknown key \"" + key + "\"");
      }
    }
  }

 private:
  // "repeat": {"count": N, "columns": C, "step": [dx, dy], "from": K} turns the node just
  // compiled (the last of `siblings`) into N copies named name_K, name_K+1, ..., laid out in
  // rows of C (all in one row without "columns"), each step dx to the right and each row dy
  // further (dy < 0 goes down).
  void Repeat(const json& r, std::vector<CNode>& siblings) {
    CNode& base = siblings.back();
    // Each refusal happens before the node is taken off the list, so a bad "repeat" leaves the
    // node standing once, under its plain name.
    auto bad = [&](const std::string& what) {
      Error(base, "key \"repeat\": " + what +
                      ", expected {\"count\": N, \"columns\": C, \"step\": [dx, dy], \"from\": K}");
    };
    if (!r.is_object()) return bad("got " + Shown(r));
    int count = 0, columns = 0, from = 0;
    float step[3] = {0, 0, 0};
    for (auto it = r.begin(); it != r.end(); ++it) {
      const std::string& k = it.key();
      if (k == "count") {
        if (!ToInt(*it, count) || count < 1 || count > 1000) return bad("\"count\" " + Shown(*it));
      } else if (k == "columns") {
        if (!ToInt(*it, columns) || columns < 1) return bad("\"columns\" " + Shown(*it));
      } else if (k == "step") {
        if (!ToVec(*it, 2, 2, step)) return bad("\"step\" " + Shown(*it));
      } else if (k == "from") {
        if (!ToInt(*it, from) || from < 0) return bad("\"from\" " + Shown(*it));
      } else if (!k.starts_with("//")) {
        return bad("unknown key \"" + k + "\"");
      }
    }
    // The loop has already refused counts below 1, so 0 here can only mean that the key was not
    // given.
    if (count == 0) return bad("no \"count\"");
    if (!base.hasName) return bad("the node needs a \"name\" for its copies");
    // With as many columns as copies, i / columns is 0 for each copy and they all stay in one row.
    if (columns == 0) columns = count;
    // A copy and not a reference, because pop_back destroys the node that `base` refers to.
    const CNode proto = base;
    siblings.pop_back();
    // Cuts the name off but keeps the slash: "Panel/btn" leaves "Panel/", to which each copy adds
    // its own name.
    const std::string parent = proto.path.substr(0, proto.path.size() - proto.name.size());
    // The copies need an x and y to shift, so a node without a rect gets one here, which also
    // gives it a size of 100 by 100.
    const std::array<float, 4> rect = proto.rect.value_or(std::array<float, 4>{0, 0, 100, 100});
    for (int i = 0; i < count; ++i) {
      CNode copy = proto;
      copy.name = proto.name + "_" + std::to_string(from + i);
      copy.path = parent + copy.name;
      std::array<float, 4> at = rect;
      // With 3 columns, a step of [110, -120] and i = 4, the copy sits in column 1 of row 1 and
      // moves by 110 and -120 from the first.
      at[0] += step[0] * static_cast<float>(i % columns);
      at[1] += step[1] * static_cast<float>(i / columns);
      copy.rect = at;
      siblings.push_back(std::move(copy));
    }
  }

  void Component(const json& j, CNode& n, size_t index) {
    std::string at = "components[" + std::to_string(index) + "]: ";
    if (!j.is_object()) {
      Error(n, at + "expected a component, got " + Shown(j));
      return;
    }
    // "component" names the type when the component has a setting called "type" itself.
    const char* nameKey = j.contains("component") ? "component" : "type";
    auto type = j.find(nameKey);
    if (type == j.end() || !type->is_string()) {
      Error(n, at + "missing \"type\"");
      return;
    }
    CComponent c;
    c.type = type->get<std::string>();
    c.factory = ComponentRegistry::Find(c.type);
    c.size = ComponentRegistry::SizeOf(c.type);
    if (!c.factory) {
      Error(n, "unknown component type \"" + c.type + "\"");
      return;
    }
    c.settings = j;
    // Taken out so that the builder does not report it as an unknown setting. When "component"
    // names the type, "type" stays in as an ordinary setting.
    c.settings.erase(nameKey);
    n.components.push_back(std::move(c));
  }

  template <class T>
  void Take(const CNode& n, const std::string& key, const json& v, std::optional<T>& out,
            bool (*conv)(const json&, T&), const char* expected) {
    // Converted into a local first, so that bad input leaves the optional unset and the build does
    // not touch that property.
    T x{};
    if (conv(v, x))
      out = x;
    else
      Bad(n, key, expected, v);
  }
  void Bad(const CNode& n, const std::string& key, const char* expected, const json& v) {
    Error(n, "key \"" + key + "\": expected " + expected + ", got " + Shown(v));
  }
  void Error(const CNode& n, const std::string& msg) {
    out_.errors.push_back(out_.file + ": " + n.path + ": " + msg);
  }
  Compiled& out_;
};

std::shared_ptr<const Compiled> Compile(const json& doc, std::string file) {
  auto c = std::make_shared<Compiled>();
  c->file = std::move(file);
  // The one case that gives no tree at all; errors found inside a node are listed while the tree
  // is still made.
  if (!doc.is_object()) {
    c->valid = false;
    c->errors.push_back(c->file + ": a template is one node object, got " + Shown(doc));
    return c;
  }
  Compiler(*c).Node(doc, c->root, "", 0);
  return c;
}

// ---- cache --------------------------------------------------------------------------------

struct CacheEntry {
  Resources::FileStamp stamp;
  std::shared_ptr<const Compiled> tpl;  // null when the file did not parse
  std::string error;
};

struct Cache {
  std::unordered_map<std::string, CacheEntry> entries;
  std::unordered_set<std::string> logged;  // each content error goes to the log once
  // Counts failed parses too, and ClearCache does not set it back.
  size_t parses = 0;
};

Cache& TheCache() {
  static Cache c;
  return c;
}

// The compiled template at a resource path; on failure `error` is a whole message.
std::shared_ptr<const Compiled> LoadCompiled(std::string_view path, std::string& error) {
  std::string name = Resources::WithJsonExtension(path);
  fs::path file;
  std::string why, key;
  Resources::FileStamp stamp;
  // Checked on every use: one look-up per path component gives the file's time and size.
  if (!Resources::ResolveFile(name, file, key, stamp, why)) {
    error = "template \"" + std::string(path) + "\": " + why;
    return nullptr;
  }
  if (!stamp.exists) {
    error = name + ": no such template";
    return nullptr;
  }
  Cache& cache = TheCache();
  // The key is the path with links resolved, so two paths that lead to one file share its compiled
  // form.
  auto it = cache.entries.find(key);
  // Failed parses are kept as well: while the stamp is the same, a broken file gives its error
  // again without being read.
  if (it != cache.entries.end() && it->second.stamp == stamp) {
    error = it->second.error;
    return it->second.tpl;
  }
  CacheEntry entry{stamp, nullptr, ""};
  std::string text;
  json doc;
  // Returns before an entry is stored, so a failed read is tried again on the next use.
  if (!Resources::ReadFile(file, text, why)) {
    error = name + ": " + why;
    return nullptr;
  }
  ++cache.parses;
  if (!Resources::ParseJson(text, doc, why)) {
    entry.error = error = name + ": " + why;
  } else {
    entry.tpl = Compile(doc, name);
  }
  // Replacing an entry does not disturb a build that still uses the old tree, as that build holds
  // its own share of it.
  cache.entries[key] = entry;
  return entry.tpl;
}

const char* KindName(EventArg::Kind k) {
  switch (k) {
    case EventArg::Kind::None:
      return "nothing";
    case EventArg::Kind::Int:
      return "an int";
    case EventArg::Kind::Float:
      return "a float";
    case EventArg::Kind::Bool:
      return "a bool";
    case EventArg::Kind::String:
      return "a string";
    case EventArg::Kind::Object:
      return "an object";
  }
  return "?";
}

// These kinds point at other objects, so ApplyField only queues them and ResolveRef fills them in
// later.
bool IsRefKind(FieldKind k) {
  return k == FieldKind::Object || k == FieldKind::Component || k == FieldKind::ObjectArray ||
         k == FieldKind::ComponentArray;
}

// "N3eng6ButtonE" -> "Button", for messages.
std::string ShortTypeName(const char* mangled) {
  if (!mangled) return "the component";
  int status = 0;
  char* d = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string s = status == 0 && d ? d : mangled;
  // The demangler allocates with malloc, so the buffer goes back through free, which accepts null
  // as well.
  std::free(d);
  // Searches backwards from the first '<', so "eng::Box<eng::Item>" is cut to "Box<eng::Item>" and
  // not inside its argument.
  size_t cut = s.rfind("::", s.find('<'));
  return cut == std::string::npos ? s : s.substr(cut + 2);
}

// ---- instantiation ------------------------------------------------------------------------

class Builder {
 public:
  // One Builder serves one build: its units, pending lists and seen errors start empty and are not
  // reset between runs.
  Builder(World& world, TemplateReport& report) : world_(world), report_(report) {}
  ~Builder() { ReturnKept(); }
  Builder(const Builder&) = delete;
  Builder& operator=(const Builder&) = delete;

  GameObject* Run(std::shared_ptr<const Compiled> tpl, GameObject* parent) {
    // Compile errors come from the shared tree, so they are added on each build to reach that
    // build's report, even when the file itself came from the cache.
    for (auto& e : tpl->errors) AddError(e);
    if (!tpl->valid) return nullptr;
    World::Batch batch(world_);  // Awake and OnEnable wait for the bindings
    GameObject* root = nullptr;
    try {
      // The unit goes in before its objects exist, because the settings queued during the build
      // refer to it by index.
      units_.push_back({tpl, nullptr, {}});
      stack_.push_back(tpl->file);
      root = BuildNode(tpl->root, parent, 0);
      // Must come before Resolve: both look-ups, by name and by path, start at the unit's root.
      units_[0].root = root;
      Resolve();
    } catch (const std::exception& e) {
      AddError(tpl->file + ": cannot be built: " + e.what());
    }
    return root;
  }

  void UsedFile(std::string_view path) {
    std::string name = Resources::WithJsonExtension(path);
    if (std::find(report_.files.begin(), report_.files.end(), name) == report_.files.end())
      report_.files.push_back(std::move(name));
  }

  void AddError(const std::string& text) {
    // Two filters: seen_ keeps a repeated text out of this build's additions to the report, and
    // `logged` keeps it out of the log across builds until ClearCache. A nested template with one
    // bad key, used 20 times in a tree, adds one line to each.
    if (!seen_.insert(text).second) return;
    report_.errors.push_back(text);
    if (TheCache().logged.insert(text).second) Debug::LogError(text);
  }

 private:
  // One use of a template file within the build. Names and "@" paths are looked up inside a unit,
  // so the same file nested twice gives two units that do not mix.
  struct Unit {
    std::shared_ptr<const Compiled> tpl;
    GameObject* root = nullptr;
    std::unordered_map<std::string_view, std::vector<GameObject*>> names;  // built on first use
  };
  // Where a setting lives, for bindings and messages.
  struct Ctx {
    // An index and not a pointer, because units_ grows as nested templates are met and may move
    // its elements.
    size_t unit;
    GameObject* owner;
    Component* comp;          // null for node keys
    const std::string* node;  // path in the compiled tree, which outlives the build
  };
  // Descriptions point into Fields the builder keeps until it is done.
  struct PendingRef {
    Ctx ctx;
    const FieldDesc* desc;
    std::string bindName;  // the object name it binds to when no value is given
    std::string label;     // how the setting is named in messages
    const json* value;     // null: bind by name
  };
  struct PendingRecords {
    Ctx ctx;
    const FieldDesc* desc;
    std::string bindName, label;
  };
  struct PendingRoute {
    Ctx ctx;
    const EventDesc* event;
    std::string label;
    const json* routes;
  };

  void Error(const Ctx& ctx, const std::string& msg) {
    std::string text = units_[ctx.unit].tpl->file + ": " + *ctx.node + ": ";
    if (ctx.comp) text += std::string("component ") + ctx.comp->TypeName() + ": ";
    AddError(text + msg);
  }

  GameObject* BuildNode(const CNode& n, GameObject* parent, size_t unit) {
    GameObject* go = n.templatePath.empty() ? nullptr : BuildNested(n, parent, unit);
    // A nested template that cannot be used gives null, and a plain object takes its place, so the
    // node's own components and children still have somewhere to go.
    if (!go)
      go = world_.CreateObject(n.hasName ? n.name : "GameObject", parent);
    else if (n.hasName)
      go->SetName(n.name);
    go->Reserve(n.children.size(), n.components.size());
    // From here on the node's own keys are laid over what the nested template set; keys left out
    // change nothing.
    if (n.tag) go->SetTag(*n.tag);
    if (n.layer) go->SetLayer(*n.layer);
    Transform& t = go->transform();
    if (n.rect) {
      auto& r = *n.rect;
      t.SetLocalPosition(Vec2{r[0], r[1]});
      t.SetSizeDelta({r[2], r[3]});
    }
    if (n.scale) t.SetLocalScale(*n.scale);
    if (n.rotation) t.SetLocalRotationZ(*n.rotation);
    if (n.active) go->SetActive(*n.active);
    // `unit` is the file in which this node is written, not the nested one, so components added
    // here to a nested root look up their names and paths in the outer template.
    for (auto& c : n.components) AddComponent(c, go, unit, n.path);
    for (auto& ch : n.children) BuildNode(ch, go, unit);
    return go;
  }

  // The nested template's tree, as a unit of its own: its paths and names are its own.
  GameObject* BuildNested(const CNode& n, GameObject* parent, size_t unit) {
    Ctx ctx{unit, nullptr, nullptr, &n.path};
    std::string error;
    // Noted before loading, so a file that is missing or broken is also listed in the report.
    UsedFile(n.templatePath);
    auto tpl = LoadCompiled(n.templatePath, error);
    if (!tpl) {
      Error(ctx, "key \"template\": " + error);
      return nullptr;
    }
    // stack_ holds the chain of files being built. If A uses B and B uses A, the second A is
    // refused here, while A using B twice side by side is fine, because B is popped after each
    // use.
    for (auto& f : stack_)
      if (f == tpl->file) {
        Error(ctx, "key \"template\": \"" + n.templatePath + "\" contains itself");
        return nullptr;
      }
    for (auto& e : tpl->errors) AddError(e);
    if (!tpl->valid) return nullptr;
    // Deeper templates may add more units during the build, so the place is remembered as a number
    // and looked up again to set the root.
    size_t u = units_.size();
    units_.push_back({tpl, nullptr, {}});
    stack_.push_back(tpl->file);
    GameObject* root = BuildNode(tpl->root, parent, u);
    stack_.pop_back();
    units_[u].root = root;
    return root;
  }

  void AddComponent(const CComponent& c, GameObject* go, size_t unit, const std::string& node) {
    if (!c.factory) return;
    std::unique_ptr<Component> made = c.factory();
    if (!made) return;
    Component* comp = go->AttachComponent(std::move(made));
    Ctx ctx{unit, go, comp, &node};
    // The quick way declines before it has set anything, so the full way below can start from a
    // clean state.
    if (ApplyByType(ctx, c)) return;
    // Taken from the kept ones and not made as a local, because pending references and routes
    // point into it until the build ends.
    Fields& f = Keep();
    comp->Describe(f);
    described_.emplace_back(comp, &f);
    ApplySettings(ctx, f, c.settings, "", "", true);
  }

  // A type's fields as offsets from the start of its objects, described once from its first
  // object. Only for types whose every field lies inside the object (nearly all); events and
  // methods are left to a full description.
  struct TypeFields {
    bool usable = false;
    std::vector<FieldDesc> fields;  // ptr holds the offset
    std::vector<size_t> late;       // object fields and records: bound once the tree is built
    const FieldDesc* Find(std::string_view name) const {
      for (auto& f : fields)
        if (f.name == name) return &f;
      return nullptr;
    }
  };
  static const TypeFields& FieldsOfType(const CComponent& c, Component* comp) {
    static std::unordered_map<ComponentRegistry::Factory, TypeFields> types;
    // Each type is described here at most once: one found unfit keeps its entry with usable =
    // false and goes straight to the full way from then on.
    auto [it, added] = types.try_emplace(c.factory);
    TypeFields& t = it->second;
    if (!added || c.size == 0) return t;
    Fields f;
    comp->Describe(f);
    // Casting to void* gives the start of the whole object. The Component part may lie further in
    // when a class has several bases, and offsets taken from there would not match the size check.
    auto* base = static_cast<char*>(dynamic_cast<void*>(comp));
    t.usable = true;
    for (const FieldDesc& d : f.fields()) {
      auto* p = static_cast<char*>(d.ptr);
      // A field outside the object, in memory it points to for instance, has no offset that would
      // fit another object, so one such field rules out the quick way for the whole type.
      if (p < base || p >= base + c.size) {
        t.usable = false;
        t.fields.clear();
        break;
      }
      FieldDesc o = d;
      // A field 48 bytes into its object is stored as 48; AtObject later adds the address of the
      // object at hand to get a real pointer.
      o.ptr = reinterpret_cast<void*>(static_cast<uintptr_t>(p - base));
      if (IsRefKind(d.kind) || d.kind == FieldKind::Records) t.late.push_back(t.fields.size());
      t.fields.push_back(o);
    }
    if (!t.usable) t.late.clear();
    return t;
  }
  static FieldDesc AtObject(const FieldDesc& d, char* base) {
    FieldDesc o = d;
    o.ptr = base + reinterpret_cast<uintptr_t>(d.ptr);
    return o;
  }

  // The settings of a new component through its type's fields, without describing it; false,
  // having set nothing, when the type has no such fields or a setting needs more (an event, an
  // unknown key, which the full path reports).
  bool ApplyByType(const Ctx& ctx, const CComponent& c) {
    const TypeFields& t = FieldsOfType(c, ctx.comp);
    if (!t.usable) return false;
    const json& obj = c.settings;
    // All keys are checked before the first is written. If an unknown key turned up halfway, the
    // full way would apply the earlier settings, and queue their references, a second time.
    for (auto it = obj.begin(); it != obj.end(); ++it) {
      const std::string& key = it.key();
      if (!key.starts_with("//") && key != "enabled" && !t.Find(key)) return false;
    }
    auto* base = static_cast<char*>(dynamic_cast<void*>(ctx.comp));
    for (auto it = obj.begin(); it != obj.end(); ++it) {
      const std::string& key = it.key();
      if (key.starts_with("//")) continue;
      if (const FieldDesc* d = t.Find(key)) {
        // Object fields and records are looked at again once the tree is built.
        if (IsRefKind(d->kind) || d->kind == FieldKind::Records)
          ApplyField(ctx, atObject_.emplace_back(AtObject(*d, base)), it.value(), key, key);
        else
          ApplyField(ctx, AtObject(*d, base), it.value(), key, key);
      } else {
        SetEnabled(ctx, it.value());
      }
    }
    for (size_t i : t.late) {
      const FieldDesc& d = t.fields[i];
      bool ref = IsRefKind(d.kind);
      // A field that was given, even as null, has been handled above; only those left out are
      // bound by name.
      if (obj.contains(d.name)) continue;
      const FieldDesc& live = atObject_.emplace_back(AtObject(d, base));
      if (ref)
        refs_.push_back({ctx, &live, std::string(d.name), std::string(d.name), nullptr});
      else
        records_.push_back({ctx, &live, std::string(d.name), std::string(d.name)});
    }
    return true;
  }

  void SetEnabled(const Ctx& ctx, const json& v) {
    if (v.is_boolean())
      ctx.comp->SetEnabled(v.get<bool>());
    else
      Error(ctx, "setting \"enabled\": expected true or false, got " + Shown(v));
  }

  // The prefixes say where a record sits: for element 2 of "rows", its field "icon" binds to the
  // object "rows_2_icon" and reads "rows[2].icon" in messages. `top` is true for the component
  // itself, as "enabled" has no meaning inside a record.
  void ApplySettings(const Ctx& ctx, const Fields& f, const json& obj,
                     const std::string& bindPrefix, const std::string& labelPrefix, bool top) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
      const std::string& key = it.key();
      if (key.starts_with("//")) continue;
      if (const FieldDesc* d = f.FindField(key)) {
        ApplyField(ctx, *d, it.value(), bindPrefix + key, labelPrefix + key);
      } else if (const EventDesc* e = f.FindEvent(key)) {
        routes_.push_back({ctx, e, labelPrefix + key, &it.value()});
      } else if (top && key == "enabled") {
        SetEnabled(ctx, it.value());
      } else {
        Error(ctx, "unknown setting \"" + labelPrefix + key + "\"");
      }
    }
    // Object fields left out bind by name once the tree is complete.
    for (auto& d : f.fields()) {
      bool ref = IsRefKind(d.kind);
      if ((!ref && d.kind != FieldKind::Records) || obj.contains(d.name)) continue;
      std::string bind = bindPrefix + std::string(d.name);
      std::string label = labelPrefix + std::string(d.name);
      if (ref)
        refs_.push_back({ctx, &d, std::move(bind), std::move(label), nullptr});
      else
        records_.push_back({ctx, &d, std::move(bind), std::move(label)});
    }
  }

  template <class T, class Conv>
  bool FillVector(const Ctx& ctx, const FieldDesc& d, const json& v, const std::string& label,
                  const char* expected, Conv conv) {
    // False means only that v is not a list, and the caller reports that. Bad elements are
    // reported here and still give true, which avoids a second message. [1, "x", 3] for integers
    // names element 1 and leaves the field as it was.
    if (!v.is_array()) return false;
    std::vector<T> out(v.size());
    bool ok = true;
    for (size_t i = 0; i < v.size(); ++i)
      if (!conv(v[i], out[i])) {
        Error(ctx, "setting \"" + label + "[" + std::to_string(i) + "]\": expected " + expected +
                       ", got " + Shown(v[i]));
        ok = false;
      }
    if (ok) *static_cast<std::vector<T>*>(d.ptr) = std::move(out);
    return true;
  }

  void ApplyField(const Ctx& ctx, const FieldDesc& d, const json& v, const std::string& bindName,
                  const std::string& label) {
    // Stays null when the value was accepted, queued or already reported; the message at the end
    // is written only when a case sets it.
    const char* expected = nullptr;
    float vec[3] = {0, 0, 0};
    switch (d.kind) {
      case FieldKind::Int:
        if (!ToInt(v, *static_cast<int*>(d.ptr))) expected = "an integer";
        break;
      case FieldKind::Float:
        if (!ToFloat(v, *static_cast<float*>(d.ptr))) expected = "a number";
        break;
      case FieldKind::Bool:
        if (!ToBool(v, *static_cast<bool*>(d.ptr))) expected = "true or false";
        break;
      case FieldKind::String:
        if (!ToString(v, *static_cast<std::string*>(d.ptr))) expected = "a string";
        break;
      case FieldKind::Vec2:
        if (ToVec(v, 2, 2, vec))
          *static_cast<Vec2*>(d.ptr) = {vec[0], vec[1]};
        else
          expected = "[x, y]";
        break;
      case FieldKind::Vec3:
        // z may be left out: [5, 6] becomes (5, 6, 0).
        if (ToVec(v, 2, 3, vec))
          *static_cast<Vec3*>(d.ptr) = {vec[0], vec[1], vec[2]};
        else
          expected = "[x, y, z]";
        break;
      case FieldKind::Color:
        if (!v.is_string() ||
            !Color::Parse(v.get_ref<const std::string&>().c_str(), *static_cast<Color*>(d.ptr)))
          expected = "a colour \"#rrggbb\" or \"#rrggbbaa\"";
        break;
      case FieldKind::IntArray:
        if (!FillVector<int>(ctx, d, v, label, "an integer", ToInt))
          expected = "a list of integers";
        break;
      case FieldKind::FloatArray:
        if (!FillVector<float>(ctx, d, v, label, "a number", ToFloat))
          expected = "a list of numbers";
        break;
      case FieldKind::StringArray:
        if (!FillVector<std::string>(ctx, d, v, label, "a string", ToString))
          expected = "a list of strings";
        break;
      case FieldKind::Object:
      case FieldKind::Component:
      case FieldKind::ObjectArray:
      case FieldKind::ComponentArray:
        // Keeps the address of the value and not a copy, which works because the unit holds the
        // compiled tree until the build is over.
        refs_.push_back({ctx, &d, bindName, label, &v});
        break;
      case FieldKind::Records:
        if (v.is_null()) {
          d.resize(d.ptr, 0);
        } else if (v.is_array()) {
          // Sized before the first element is described, since a later resize could move the
          // elements that the descriptions point at.
          d.resize(d.ptr, v.size());
          for (size_t i = 0; i < v.size(); ++i) {
            std::string at = "[" + std::to_string(i) + "]";
            if (!v[i].is_object()) {
              Error(ctx, "setting \"" + label + at + "\": expected a record, got " + Shown(v[i]));
              // The bad element keeps its place with its default values, so the records after it
              // keep their index.
              continue;
            }
            Fields& sub = Keep();
            d.describeElement(d.ptr, i, sub);
            ApplySettings(ctx, sub, v[i], bindName + "_" + std::to_string(i) + "_",
                          label + at + ".", false);
          }
        } else {
          expected = "a list of records";
        }
        break;
    }
    if (expected)
      Error(ctx, "setting \"" + label + "\": expected " + expected + ", got " + Shown(v));
  }

  // ---- after the tree is built --------------------------------------------------------------

  void Resolve() {
    // Records left out may add bindings (and records of records), so walk by index.
    for (size_t i = 0; i < records_.size(); ++i) ResolveRecords(records_[i]);
    // Runs after the records, which may have queued references of their own. ResolveRef queues
    // nothing, so a plain loop will do.
    for (auto& r : refs_) ResolveRef(r);
    for (auto& r : routes_) ResolveRoutes(r);
  }

  // The first object of that name in the owner's subtree (itself included), else in the whole
  // template, each in depth-first order.
  GameObject* FindByName(const Ctx& ctx, const std::string& name) {
    Unit& u = units_[ctx.unit];
    // Built once per unit, and not before Resolve, when the whole tree is in place.
    if (u.names.empty()) Index(u.root, u.names);
    auto it = u.names.find(name);
    if (it == u.names.end()) return nullptr;
    // This lets several cards in one template each have a "Label": a component on the second card
    // gets that card's own and not the first in the file.
    for (GameObject* g : it->second)
      if (g == ctx.owner || g->IsChildOf(ctx.owner)) return g;
    return it->second.front();
  }
  static void Index(GameObject* g,
                    std::unordered_map<std::string_view, std::vector<GameObject*>>& out) {
    // A parent goes in before its children, which gives the depth-first order. The walk enters
    // nested templates too, so an outer component can bind to an object inside one.
    out[g->name()].push_back(g);
    for (GameObject* ch : g->children()) Index(ch, out);
  }

  // A component's description, made when the component was built (or now, for one outside
  // the template that a route targets).
  const Fields& Describe(Component* c) {
    // Components set up the quick way are not in this list, so they are described here when a
    // route first looks at them.
    for (auto& [comp, f] : described_)
      if (comp == c) return *f;
    Fields& f = Keep();
    c->Describe(f);
    described_.emplace_back(c, &f);
    return f;
  }

  // Descriptions are made for every component of every copy; reusing them across builds
  // keeps their storage, so building allocates little for them.
  static std::vector<std::unique_ptr<Fields>>& Pool() {
    static std::vector<std::unique_ptr<Fields>> pool;
    return pool;
  }
  Fields& Keep() {
    auto& pool = Pool();
    if (pool.empty()) pool.push_back(std::make_unique<Fields>());
    // The list owns each Fields through a pointer, so references to it stay good while the list
    // grows.
    kept_.push_back(std::move(pool.back()));
    pool.pop_back();
    return *kept_.back();
  }
  void ReturnKept() {
    for (auto& f : kept_) {
      // Emptied before it goes back, so that the next build does not find the fields of an old
      // component in it.
      f->Clear();
      Pool().push_back(std::move(f));
    }
    kept_.clear();
  }

  // "@" is the template's root, "@Panel/btn3" (or "@/Panel/btn3") a node below it.
  GameObject* FindPath(const Ctx& ctx, const std::string& ref) const {
    std::string_view p(ref);
    // Callers test with IsPath first, so there is a leading "@" to remove.
    p.remove_prefix(1);
    while (!p.empty() && p.front() == '/') p.remove_prefix(1);
    GameObject* root = units_[ctx.unit].root;
    return p.empty() ? root : root->Find(p);
  }

  static bool IsPath(const json& v) {
    return v.is_string() && !v.get_ref<const std::string&>().empty() &&
           v.get_ref<const std::string&>()[0] == '@';
  }

  void ResolveRecords(const PendingRecords& p) {
    const FieldDesc& d = *p.desc;
    // The element's object fields decide which names count a record in.
    size_t had = d.size(d.ptr);
    // An empty list gets one element for a moment, just so that its fields can be looked at.
    if (had == 0) d.resize(d.ptr, 1);
    std::vector<std::string> names;
    {
      Fields probe;
      d.describeElement(d.ptr, 0, probe);
      for (auto& f : probe.fields())
        if (IsRefKind(f.kind)) names.emplace_back(f.name);
    }
    // Emptied again only after the probe, which pointed into that element, has gone out of scope.
    if (had == 0) d.resize(d.ptr, 0);
    if (names.empty()) return;  // plain records keep what the component gave them
    // One object is enough to count a record: with the fields icon and label, "rows_0_icon" alone
    // makes record 0, and the missing label is then handled by its own reference.
    auto present = [&](size_t i) {
      for (auto& n : names)
        if (FindByName(p.ctx, p.bindName + "_" + std::to_string(i) + "_" + n)) return true;
      return false;
    };
    // Counting stops at the first gap: objects for records 0, 1 and 3 give two records.
    size_t n = 0;
    while (present(n)) ++n;
    if (n == 0) {
      Error(p.ctx, "field \"" + p.label + "\": no objects named \"" + p.bindName + "_0_" +
                       names[0] + "\", ... (give the records, or [] for none)");
      return;
    }
    d.resize(d.ptr, n);
    static const json kNone = json::object();
    for (size_t i = 0; i < n; ++i) {
      Fields& sub = Keep();
      d.describeElement(d.ptr, i, sub);
      std::string at = std::to_string(i);
      ApplySettings(p.ctx, sub, kNone, p.bindName + "_" + at + "_", p.label + "[" + at + "].",
                    false);
    }
  }

  // Puts `go` into element i of the field; false when it lacks the component asked for.
  static bool Bind(const FieldDesc& d, size_t i, GameObject* go) {
    switch (d.kind) {
      case FieldKind::Object:
        static_cast<Ref<GameObject>*>(d.ptr)->Reset(go);
        return true;
      case FieldKind::ObjectArray:
        (*static_cast<std::vector<Ref<GameObject>>*>(d.ptr))[i].Reset(go);
        return true;
      default:
        // Clearing with null counts as success whatever bindComponent returns; for a real object,
        // false means that the component is not there.
        return d.bindComponent(d.ptr, i, go) || !go;
    }
  }

  void ResolveRef(const PendingRef& p) {
    const FieldDesc& d = *p.desc;
    bool array = d.kind == FieldKind::ObjectArray || d.kind == FieldKind::ComponentArray;
    auto type = [&d] { return ShortTypeName(d.componentType); };  // for messages only
    if (p.value) {
      const json& v = *p.value;
      // True means the element was dealt with, perhaps by reporting an error. False means it was
      // neither null nor a path, and the caller reports that.
      auto one = [&](size_t i, const json& e, const std::string& label) {
        if (e.is_null()) return Bind(d, i, nullptr), true;
        if (!IsPath(e)) return false;
        GameObject* go = FindPath(p.ctx, e.get<std::string>());
        if (!go)
          Error(p.ctx, "setting \"" + label + "\": no object at " + Shown(e));
        else if (!Bind(d, i, go))
          Error(p.ctx, "setting \"" + label + "\": " + Shown(e) + " has no " + type());
        return true;
      };
      if (!array) {
        if (!one(0, v, p.label))
          Error(p.ctx, "setting \"" + p.label + "\": expected \"@path\" or null, got " + Shown(v));
      } else if (v.is_null()) {
        d.resize(d.ptr, 0);
      } else if (v.is_array()) {
        // The list gets its full length first, so an element that cannot be bound stays in place
        // and the others keep their index.
        d.resize(d.ptr, v.size());
        for (size_t i = 0; i < v.size(); ++i) {
          std::string label = p.label + "[" + std::to_string(i) + "]";
          if (!one(i, v[i], label))
            Error(p.ctx,
                  "setting \"" + label + "\": expected \"@path\" or null, got " + Shown(v[i]));
        }
      } else {
        Error(p.ctx, "setting \"" + p.label + "\": expected a list of \"@path\", got " + Shown(v));
      }
      return;
    }
    if (!array) {
      GameObject* go = FindByName(p.ctx, p.bindName);
      // An optional field without a matching object is left as it is, with no message. An object
      // that exists but lacks the component is still reported.
      if (!go && d.optional) return;
      if (!go)
        Error(p.ctx, "field \"" + p.label + "\": no object named \"" + p.bindName +
                         "\" (give \"@path\", or null for none)");
      else if (!Bind(d, 0, go))
        Error(p.ctx, "field \"" + p.label + "\": object \"" + p.bindName + "\" has no " + type());
      return;
    }
    std::vector<GameObject*> found;
    // The number found so far is the next index to look for, so "btn_0", "btn_1" and "btn_3" give
    // a list of two.
    while (GameObject* g = FindByName(p.ctx, p.bindName + "_" + std::to_string(found.size())))
      found.push_back(g);
    if (found.empty() && d.optional) {
      d.resize(d.ptr, 0);
      return;
    }
    if (found.empty()) {
      Error(p.ctx, "field \"" + p.label + "\": no objects named \"" + p.bindName + "_0\", \"" +
                       p.bindName + "_1\", ... (give a list, or [] for none)");
      return;
    }
    d.resize(d.ptr, found.size());
    for (size_t i = 0; i < found.size(); ++i)
      if (!Bind(d, i, found[i]))
        Error(p.ctx, "field \"" + p.label + "\": object \"" + p.bindName + "_" + std::to_string(i) +
                         "\" has no " + type());
  }

  void ResolveRoutes(const PendingRoute& p) {
    const json& v = *p.routes;
    if (v.is_object()) {
      ResolveRoute(p, v, "event \"" + p.label + "\": ");
    } else if (v.is_array()) {
      for (size_t i = 0; i < v.size(); ++i)
        ResolveRoute(p, v[i], "event \"" + p.label + "\"[" + std::to_string(i) + "]: ");
    } else if (!v.is_null()) {
      Error(p.ctx,
            "event \"" + p.label + "\": expected a route or a list of routes, got " + Shown(v));
    }
  }

  void ResolveRoute(const PendingRoute& p, const json& r, const std::string& at) {
    if (!r.is_object()) {
      Error(p.ctx, at + "expected a route {\"target\", \"method\", ...}, got " + Shown(r));
      return;
    }
    // Unknown keys are reported without giving up the route, which is still made if the rest of it
    // is in order.
    for (auto it = r.begin(); it != r.end(); ++it)
      if (it.key() != "target" && it.key() != "component" && it.key() != "method" &&
          it.key() != "arg" && !it.key().starts_with("//"))
        Error(p.ctx, at + "unknown key \"" + it.key() + "\"");
    // Without a target the route goes to the root of the template it is written in.
    json target = r.value("target", json("@/"));
    if (!IsPath(target)) {
      Error(p.ctx, at + "\"target\": expected \"@path\", got " + Shown(target));
      return;
    }
    GameObject* go = FindPath(p.ctx, target.get<std::string>());
    if (!go) {
      Error(p.ctx, at + "target " + Shown(target) + " not found");
      return;
    }
    auto method = r.find("method");
    if (method == r.end() || !method->is_string()) {
      Error(p.ctx, at + "missing \"method\"");
      return;
    }
    const std::string& name = method->get_ref<const std::string&>();
    std::string compName;
    if (auto c = r.find("component"); c != r.end()) {
      if (!c->is_string()) {
        Error(p.ctx, at + "\"component\": expected a type name, got " + Shown(*c));
        return;
      }
      compName = c->get<std::string>();
    }
    Component* targetComp = nullptr;
    MethodDesc m;
    bool typeSeen = false;
    for (auto& c : go->components()) {
      // With a "component" only that type is tried; without one, the first component on the target
      // that has the method is taken.
      if (c->destroyed() || (!compName.empty() && compName != c->TypeName())) continue;
      typeSeen = true;
      if (const MethodDesc* md = Describe(c.get()).FindMethod(name)) {
        targetComp = c.get();
        // Copied out, because the description goes back to the pool when the build ends, while the
        // route lives on.
        m = *md;
        break;
      }
    }
    if (!targetComp) {
      // Tells two mistakes apart: the target has no component of that type, or it has one without
      // such a method.
      if (!compName.empty() && !typeSeen)
        Error(p.ctx, at + "target " + Shown(target) + " has no component " + compName);
      else
        Error(p.ctx, at + "no method \"" + name + "\" on " +
                         (compName.empty() ? "the components of " + Shown(target) : compName));
      return;
    }

    auto argIt = r.find("arg");
    bool hasArg = argIt != r.end();
    // The argument is converted once, during the build, so a value of the wrong type is reported
    // then and not when the event fires.
    EventArg constArg;
    constArg.kind = m.arg;
    Ref<GameObject> objArg;
    bool passThrough = false;
    std::string argError;
    if (m.arg == EventArg::Kind::None) {
      if (hasArg) argError = "method \"" + name + "\" takes no argument";
    } else if (!hasArg) {
      // The event's own value goes through when it is what the method takes.
      if (p.event->arg == m.arg)
        passThrough = true;
      else
        argError = "method \"" + name + "\" needs " + KindName(m.arg) + " \"arg\"";
    } else {
      const json& a = *argIt;
      bool ok = true;
      switch (m.arg) {
        case EventArg::Kind::Int:
          ok = ToInt(a, constArg.i);
          break;
        case EventArg::Kind::Float:
          ok = ToFloat(a, constArg.f);
          break;
        case EventArg::Kind::Bool:
          ok = ToBool(a, constArg.b);
          break;
        case EventArg::Kind::String:
          ok = ToString(a, constArg.s);
          break;
        case EventArg::Kind::Object:
          if (IsPath(a)) {
            objArg = FindPath(p.ctx, a.get<std::string>());
            // Sets its own message and leaves ok true: the value has the right form, but nothing
            // is found at that path.
            if (!objArg) argError = "\"arg\": no object at " + Shown(a);
          } else {
            ok = a.is_null();
          }
          break;
        case EventArg::Kind::None:
          break;
      }
      if (!ok)
        argError =
            "\"arg\": method \"" + name + "\" takes " + KindName(m.arg) + ", got " + Shown(a);
    }
    if (!argError.empty()) {
      Error(p.ctx, at + argError);
      return;
    }
    // The route lives in the source's event; it goes quiet once the target is gone.
    Ref<Component> targetRef(targetComp);
    // The handler holds copies of all it needs, because the Builder, its descriptions and perhaps
    // the JSON are gone by the time the event fires.
    p.event->subscribe(
        [targetRef, call = m.call, constArg, objArg, passThrough](const EventArg& ev) {
          if (!targetRef) return;
          if (passThrough) {
            call(ev);
            return;
          }
          // A fresh copy for each call, with the object asked from its Ref at that moment and not
          // remembered as a pointer from the build.
          EventArg a = constArg;
          a.obj = objArg.get();
          call(a);
        });
  }

  World& world_;
  TemplateReport& report_;
  std::vector<Unit> units_;
  std::vector<std::string> stack_;  // files being built, to refuse a template inside itself
  std::vector<PendingRef> refs_;
  std::vector<PendingRecords> records_;
  std::vector<PendingRoute> routes_;
  std::set<std::string> seen_;
  std::vector<std::unique_ptr<Fields>> kept_;  // the descriptions above point into these
  std::vector<std::pair<Component*, Fields*>> described_;
  // A deque, because adding at the end leaves references to earlier elements valid, and the
  // pending lists hold such pointers.
  std::deque<FieldDesc> atObject_;  // type fields placed on an object, for the pending lists
};

}  // namespace

GameObject* Templates::Instantiate(World& world, std::string_view path, GameObject* parent,
                                   TemplateReport* report) {
  // Takes the errors when the caller wants no report; they still reach the log.
  TemplateReport local;
  Builder b(world, report ? *report : local);
  std::string error;
  b.UsedFile(path);
  auto tpl = LoadCompiled(path, error);
  if (!tpl) {
    b.AddError(error);
    return nullptr;
  }
  return b.Run(std::move(tpl), parent);
}

GameObject* Templates::Instantiate(World& world, const nlohmann::json& tree, GameObject* parent,
                                   TemplateReport* report, std::string_view label) {
  TemplateReport local;
  Builder b(world, report ? *report : local);
  // A tree passed in as JSON has no file stamp to compare, so it is compiled anew on each call and
  // does not enter the cache.
  return b.Run(Compile(tree, std::string(label)), parent);
}

TemplateReport Templates::ValidateAll(std::string_view folder) {
  TemplateReport all;
  // An inactive holder in a world of its own: nothing wakes, nothing touches the game.
  World scratch;
  GameObject* holder = scratch.CreateObject("Validate");
  holder->SetActive(false);
  for (auto& file : Resources::List(folder, true)) {
    if (!file.ends_with(".json")) continue;
    // Does a full build and not just a compile, because references and routes can be checked only
    // against real objects. Each tree is destroyed before the next one is built, and all errors
    // land in the one report.
    if (GameObject* g = Instantiate(scratch, file, holder, &all)) scratch.DestroyImmediate(g);
  }
  return all;
}

void Templates::ClearCache() {
  TheCache().entries.clear();
  // Forgetting these too means that an error still present after a reload is logged again.
  TheCache().logged.clear();
}

size_t Templates::parseCount() { return TheCache().parses; }

}  // namespace eng
