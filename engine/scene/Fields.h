#pragma once
// What a component exposes to templates: settings (numbers, text, colours, vectors), references
// to other objects and components (bound by the name of the descendant that bears the field's
// name), arrays of those, arrays of records, and methods that events may be routed to.
//
//   void Describe(Fields& f) override {
//     f.Field("resultAnswer", resultAnswer);
//     f.Field("btOK", btOK);              // Ref<Button>
//     f.Field("moveCar1", moveCar1);      // std::vector<Ref<GameObject>>
//     f.Method("CheckAnswer", [this] { CheckAnswer(); });
//     f.Method<int>("OnPointDown", [this](int i) { OnPointDown(i); });
//     QV_FIELDS(f, dog0, dog1, dog2);  // several members under their own names
//   }
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

namespace eng {

enum class FieldKind {
  Int,
  Float,
  Bool,
  String,
  Vec2,
  Vec3,
  Color,
  Object,     // Ref<GameObject>
  Component,  // Ref<T>
  IntArray,
  FloatArray,
  StringArray,
  ObjectArray,     // std::vector<Ref<GameObject>>
  ComponentArray,  // std::vector<Ref<T>>
  Records,         // std::vector<R> where R has Describe(Fields&)
};

// Constant argument of a routed event.
struct EventArg {
  enum class Kind { None, Int, Float, Bool, String, Object } kind = Kind::None;
  int i = 0;
  float f = 0;
  bool b = false;
  std::string s;
  GameObject* obj = nullptr;
};

struct FieldDesc {
  std::string_view name;  // the literal given to Field(), which outlives every description
  FieldKind kind;
  void* ptr;
  // Component and ComponentArray: binds a component of the field's type found on `go`
  // (false when the object has none). For arrays, `index` is the element.
  bool (*bindComponent)(void* field, size_t index, GameObject* go) = nullptr;
  // Arrays and records.
  void (*resize)(void* field, size_t n) = nullptr;
  size_t (*size)(void* field) = nullptr;
  // Records: describes element i into `out` (its field names get no prefix; the caller adds it).
  void (*describeElement)(void* field, size_t index, class Fields& out) = nullptr;
  const char* componentType = nullptr;  // for messages
  // Component and ComponentArray: the object that element `index` refers to, or null.
  GameObject* (*targetObject)(void* field, size_t index) = nullptr;
  // An object field that may be left out without an object of its name: it stays empty.
  bool optional = false;
};

// An event a template may route to methods: `subscribe` adds a listener that receives the
// event's own argument (if any) as an EventArg.
struct EventDesc {
  std::string name;
  EventArg::Kind arg;  // the kind of the event's own argument (None for plain events)
  std::function<void(std::function<void(const EventArg&)>)> subscribe;
};

struct MethodDesc {
  std::string name;
  EventArg::Kind arg;
  std::function<void(const EventArg&)> call;
};

class Fields {
 public:
  void Field(const char* name, int& v) { Add(name, FieldKind::Int, &v); }
  void Field(const char* name, float& v) { Add(name, FieldKind::Float, &v); }
  void Field(const char* name, bool& v) { Add(name, FieldKind::Bool, &v); }
  void Field(const char* name, std::string& v) { Add(name, FieldKind::String, &v); }
  void Field(const char* name, Vec2& v) { Add(name, FieldKind::Vec2, &v); }
  void Field(const char* name, Vec3& v) { Add(name, FieldKind::Vec3, &v); }
  void Field(const char* name, Color& v) { Add(name, FieldKind::Color, &v); }
  // Enumerations are whole numbers in templates.
  template <class E>
  requires std::is_enum_v<E> &&(sizeof(E) == sizeof(int)) void Field(const char* name, E& v) {
    Add(name, FieldKind::Int, &v);
  }
  void Field(const char* name, Ref<GameObject>& v) { Add(name, FieldKind::Object, &v); }
  void Field(const char* name, std::vector<int>& v) { AddVec(name, FieldKind::IntArray, v); }
  void Field(const char* name, std::vector<float>& v) { AddVec(name, FieldKind::FloatArray, v); }
  void Field(const char* name, std::vector<std::string>& v) {
    AddVec(name, FieldKind::StringArray, v);
  }
  void Field(const char* name, std::vector<Ref<GameObject>>& v) {
    AddVec(name, FieldKind::ObjectArray, v);
  }
  template <class T>
  requires std::is_base_of_v<Component, T>
  void Field(const char* name, Ref<T>& v) {
    FieldDesc d{name, FieldKind::Component, &v};
    d.bindComponent = [](void* f, size_t, GameObject* go) {
      T* c = go ? go->GetComponent<T>() : nullptr;
      static_cast<Ref<T>*>(f)->Reset(c);
      return c != nullptr;
    };
    d.targetObject = [](void* f, size_t) -> GameObject* {
      T* c = static_cast<Ref<T>*>(f)->get();
      return c ? c->gameObject() : nullptr;
    };
    d.componentType = typeid(T).name();
    Push(std::move(d));
  }
  template <class T>
  requires std::is_base_of_v<Component, T>
  void Field(const char* name, std::vector<Ref<T>>& v) {
    FieldDesc d{name, FieldKind::ComponentArray, &v};
    d.bindComponent = [](void* f, size_t i, GameObject* go) {
      auto& vec = *static_cast<std::vector<Ref<T>>*>(f);
      T* c = go ? go->GetComponent<T>() : nullptr;
      if (i < vec.size()) vec[i].Reset(c);
      return c != nullptr;
    };
    d.targetObject = [](void* f, size_t i) -> GameObject* {
      auto& vec = *static_cast<std::vector<Ref<T>>*>(f);
      T* c = i < vec.size() ? vec[i].get() : nullptr;
      return c ? c->gameObject() : nullptr;
    };
    SetVecOps<Ref<T>>(d);
    d.componentType = typeid(T).name();
    Push(std::move(d));
  }
  // An array of plain records; element i's field F binds to the object named "name_i_F".
  template <class R>
  void Records(const char* name, std::vector<R>& v) {
    FieldDesc d{name, FieldKind::Records, &v};
    SetVecOps<R>(d);
    d.describeElement = [](void* f, size_t i, Fields& out) {
      (*static_cast<std::vector<R>*>(f))[i].Describe(out);
    };
    Push(std::move(d));
  }

  // Marks the object field declared last under `name` as optional: left out, and with no object
  // of that name to bind, it stays empty instead of being an error.
  void Optional(const char* name) {
    for (auto it = fields_.rbegin(); it != fields_.rend(); ++it)
      if (it->name == name) {
        it->optional = true;
        return;
      }
  }

  void Method(const char* name, std::function<void()> fn) {
    methods_.push_back({name, EventArg::Kind::None, [fn](const EventArg&) { fn(); }});
  }
  template <class A>
  void Method(const char* name, std::function<void(A)> fn) {
    if constexpr (std::is_same_v<A, int>)
      methods_.push_back({name, EventArg::Kind::Int, [fn](const EventArg& a) { fn(a.i); }});
    else if constexpr (std::is_same_v<A, float>)
      methods_.push_back({name, EventArg::Kind::Float, [fn](const EventArg& a) { fn(a.f); }});
    else if constexpr (std::is_same_v<A, bool>)
      methods_.push_back({name, EventArg::Kind::Bool, [fn](const EventArg& a) { fn(a.b); }});
    else if constexpr (std::is_same_v<A, std::string> || std::is_same_v<A, const std::string&>)
      methods_.push_back({name, EventArg::Kind::String, [fn](const EventArg& a) { fn(a.s); }});
    else if constexpr (std::is_same_v<A, GameObject*>)
      methods_.push_back({name, EventArg::Kind::Object, [fn](const EventArg& a) { fn(a.obj); }});
    else
      static_assert(sizeof(A) == 0, "unsupported event argument type");
  }

  // Events the component raises (Button's onClick, InputField's onEndEdit, ...).
  void Event(const char* name, eng::Event<>& ev) {
    events_.push_back({name, EventArg::Kind::None, [&ev](std::function<void(const EventArg&)> fn) {
                         ev.AddListener([fn] { fn(EventArg{}); });
                       }});
  }
  void Event(const char* name, eng::Event<bool>& ev) {
    events_.push_back({name, EventArg::Kind::Bool, [&ev](std::function<void(const EventArg&)> fn) {
                         ev.AddListener([fn](bool b) {
                           EventArg a;
                           a.kind = EventArg::Kind::Bool;
                           a.b = b;
                           fn(a);
                         });
                       }});
  }
  void Event(const char* name, eng::Event<float>& ev) {
    events_.push_back({name, EventArg::Kind::Float, [&ev](std::function<void(const EventArg&)> fn) {
                         ev.AddListener([fn](float f) {
                           EventArg a;
                           a.kind = EventArg::Kind::Float;
                           a.f = f;
                           fn(a);
                         });
                       }});
  }
  void Event(const char* name, eng::Event<const std::string&>& ev) {
    events_.push_back(
        {name, EventArg::Kind::String, [&ev](std::function<void(const EventArg&)> fn) {
           ev.AddListener([fn](const std::string& s) {
             EventArg a;
             a.kind = EventArg::Kind::String;
             a.s = s;
             fn(a);
           });
         }});
  }

  // Forgets every description, keeping the storage for the next.
  void Clear() {
    fields_.clear();
    methods_.clear();
    events_.clear();
  }

  const std::vector<FieldDesc>& fields() const { return fields_; }
  const std::vector<EventDesc>& events() const { return events_; }
  const EventDesc* FindEvent(std::string_view name) const {
    for (auto& e : events_)
      if (e.name == name) return &e;
    return nullptr;
  }
  const std::vector<MethodDesc>& methods() const { return methods_; }
  const FieldDesc* FindField(std::string_view name) const {
    for (auto& f : fields_)
      if (f.name == name) return &f;
    return nullptr;
  }
  const MethodDesc* FindMethod(std::string_view name) const {
    for (auto& m : methods_)
      if (m.name == name) return &m;
    return nullptr;
  }

 private:
  void Add(const char* name, FieldKind k, void* p) { Push({name, k, p}); }
  // Templates describe every component they build; one allocation covers most types.
  void Push(FieldDesc&& d) {
    if (fields_.capacity() == 0) fields_.reserve(16);
    fields_.push_back(std::move(d));
  }
  template <class E>
  static void SetVecOps(FieldDesc& d) {
    d.resize = [](void* f, size_t n) { static_cast<std::vector<E>*>(f)->resize(n); };
    d.size = [](void* f) { return static_cast<std::vector<E>*>(f)->size(); };
  }
  template <class E>
  void AddVec(const char* name, FieldKind k, std::vector<E>& v) {
    FieldDesc d{name, k, &v};
    SetVecOps<E>(d);
    Push(std::move(d));
  }
  std::vector<FieldDesc> fields_;
  std::vector<MethodDesc> methods_;
  std::vector<EventDesc> events_;
};

}  // namespace eng

// Declares each member under its own name, so a component with many fields writes one line:
//   QV_FIELDS(f, dog0, dog1, btOK);   // f.Field("dog0", dog0); f.Field("dog1", dog1); ...
#define QV_FIELDS(f, ...) __VA_OPT__(QV_FIELDS_EXPAND(QV_FIELDS_ONE(f, __VA_ARGS__)))
#define QV_FIELDS_ONE(f, first, ...) \
  f.Field(#first, first) __VA_OPT__(; QV_FIELDS_AGAIN QV_FIELDS_PARENS(f, __VA_ARGS__))
#define QV_FIELDS_PARENS ()
#define QV_FIELDS_AGAIN() QV_FIELDS_ONE
#define QV_FIELDS_EXPAND(...) \
  QV_FIELDS_EXPAND3(QV_FIELDS_EXPAND3(QV_FIELDS_EXPAND3(QV_FIELDS_EXPAND3(__VA_ARGS__))))
#define QV_FIELDS_EXPAND3(...) \
  QV_FIELDS_EXPAND2(QV_FIELDS_EXPAND2(QV_FIELDS_EXPAND2(QV_FIELDS_EXPAND2(__VA_ARGS__))))
#define QV_FIELDS_EXPAND2(...) \
  QV_FIELDS_EXPAND1(QV_FIELDS_EXPAND1(QV_FIELDS_EXPAND1(QV_FIELDS_EXPAND1(__VA_ARGS__))))
#define QV_FIELDS_EXPAND1(...) __VA_ARGS__
