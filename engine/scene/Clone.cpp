/*
 * Copies a live object subtree in two passes. The first walks the source depth first, creating
 * each object with its transform, flags and components, and records which copy belongs to which
 * original. The second has each original and its copy describe their fields and moves the values
 * across, swapping references to copied objects for their copies. The second pass needs the
 * finished record, since a field may refer to an object that is built later in the walk.
 */
#include "engine/scene/Clone.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace eng {

namespace {

// Serves one clone: call Build once on the root, then CopySettings.
class Copier {
 public:
  explicit Copier(World& world) : world_(world) {}

  GameObject* Build(const GameObject* src, GameObject* parent) {
    GameObject* dst = world_.CreateObject(src->name(), parent);
    map_[src] = dst;
    dst->SetTag(src->tag());
    dst->SetLayer(src->layer());
    const Transform& st = src->transform();
    Transform& dt = dst->transform();
    dt.SetLocalPosition(st.localPosition());
    dt.SetLocalEulerAngles(st.localEulerAngles());
    dt.SetLocalScale(st.localScale());
    dt.SetSizeDelta(st.sizeDelta());
    dt.SetRightToLeft(st.rightToLeftSelf());
    dst->SetActive(src->activeSelf());
    for (auto& c : src->components()) {
      // A removed component stays in its object's list, flagged, until the object is freed.
      if (c->destroyed()) continue;
      ComponentRegistry::Factory make = ComponentRegistry::Find(c->TypeName());
      std::unique_ptr<Component> made = make ? make() : nullptr;
      if (!made) {
        // The loss is limited to this component: the object's other components and its children
        // are still copied.
        Debug::LogError(src->Path() + ": CloneObject: component " + c->TypeName() +
                        " is not a registered type; the copy goes without it");
        continue;
      }
      Component* copy = dst->AttachComponent(std::move(made));
      // Within the batch the copy is not yet awake, so this only stores the flag and runs no
      // callback.
      copy->SetEnabled(c->enabled());
      pairs_.push_back({c.get(), copy});
    }
    for (const GameObject* ch : src->children()) Build(ch, dst);
    return dst;
  }

  // Settings after every object exists, so inner references find their copies.
  void CopySettings() {
    // Descriptions hold pointers to the members themselves, so writing through `to` changes the
    // copy directly.
    for (auto& [src, dst] : pairs_) {
      Fields from, to;
      src->Describe(from);
      dst->Describe(to);
      Copy(from, to);
    }
  }

 private:
  // Null and objects outside the subtree are not in the map and come back unchanged. With A the
  // root and B its child, a reference to B yields B's copy, while one to an unrelated C still
  // yields C.
  GameObject* Map(GameObject* g) const {
    auto it = map_.find(g);
    return it == map_.end() ? g : it->second;
  }

  // Pairs fields by name, not position. A field that only one side describes, or whose kind
  // differs, keeps the value the copy already has.
  void Copy(const Fields& from, const Fields& to) {
    for (const FieldDesc& s : from.fields())
      if (const FieldDesc* d = to.FindField(s.name); d && d->kind == s.kind) CopyField(s, *d);
  }

  // T must be the type behind the field's kind, as the pointers carry no type. Enumerations are
  // described as Int and have int's size, so they pass through Assign<int>.
  template <class T>
  static void Assign(const FieldDesc& s, const FieldDesc& d) {
    *static_cast<T*>(d.ptr) = *static_cast<const T*>(s.ptr);
  }

  void CopyField(const FieldDesc& s, const FieldDesc& d) {
    switch (s.kind) {
      case FieldKind::Int:
        return Assign<int>(s, d);
      case FieldKind::Float:
        return Assign<float>(s, d);
      case FieldKind::Bool:
        return Assign<bool>(s, d);
      case FieldKind::String:
        return Assign<std::string>(s, d);
      case FieldKind::Vec2:
        return Assign<Vec2>(s, d);
      case FieldKind::Vec3:
        return Assign<Vec3>(s, d);
      case FieldKind::Color:
        return Assign<Color>(s, d);
      case FieldKind::IntArray:
        return Assign<std::vector<int>>(s, d);
      case FieldKind::FloatArray:
        return Assign<std::vector<float>>(s, d);
      case FieldKind::StringArray:
        return Assign<std::vector<std::string>>(s, d);
      case FieldKind::Object:
        static_cast<Ref<GameObject>*>(d.ptr)->Reset(
            Map(static_cast<const Ref<GameObject>*>(s.ptr)->get()));
        return;
      case FieldKind::ObjectArray: {
        auto& in = *static_cast<const std::vector<Ref<GameObject>>*>(s.ptr);
        auto& out = *static_cast<std::vector<Ref<GameObject>>*>(d.ptr);
        // The copy's constructor may have put elements here already.
        out.clear();
        for (auto& r : in) out.emplace_back(Map(r.get()));
        return;
      }
      case FieldKind::Component:
        // The field is bound through the object that holds the component: that object is mapped,
        // then searched for the field's type. A null target clears the reference.
        d.bindComponent(d.ptr, 0, Map(s.targetObject(s.ptr, 0)));
        return;
      case FieldKind::ComponentArray: {
        size_t n = s.size(s.ptr);
        // Resize first: bindComponent ignores an index beyond the end of the vector.
        d.resize(d.ptr, n);
        for (size_t i = 0; i < n; ++i) d.bindComponent(d.ptr, i, Map(s.targetObject(s.ptr, i)));
        return;
      }
      case FieldKind::Records: {
        size_t n = s.size(s.ptr);
        // Elements are described in place, so the array needs its final size before any pointer
        // into it is taken.
        d.resize(d.ptr, n);
        for (size_t i = 0; i < n; ++i) {
          Fields from, to;
          s.describeElement(s.ptr, i, from);
          d.describeElement(d.ptr, i, to);
          // Recursion gives references inside records the same mapping as top-level ones.
          Copy(from, to);
        }
        return;
      }
    }
  }

  World& world_;
  std::unordered_map<const GameObject*, GameObject*> map_;
  std::vector<std::pair<Component*, Component*>> pairs_;
};

}  // namespace

GameObject* CloneObject(const GameObject* source, GameObject* parent) {
  if (!source) {
    Debug::LogError("CloneObject: no source object");
    return nullptr;
  }
  World& world = source->world();
  World::Batch batch(world);  // Awake and OnEnable wait until the copy is complete
  Copier copier(world);
  GameObject* root = copier.Build(source, parent);
  copier.CopySettings();
  return root;
}

}  // namespace eng
