/*
 * Models one node of a world's object tree: it owns its components, while parent and children are
 * plain pointers. A World creates the node, links it into the tree and later deletes it, so
 * dropping a pointer from the hierarchy frees nothing. Component queries walk the component list
 * in order and pass over entries already marked destroyed. The object's own active flag is kept
 * apart from a cached flag for the whole ancestor chain, and the searches below an object test the
 * cached one.
 */
#pragma once
// A scene object: name, tag, layer, active flag, place in the hierarchy, components.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace eng {

class World;

class GameObject {
 public:
  QV_POOLED_ALLOCATION
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  World& world() const { return *world_; }
  ObjectId id() const { return id_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  // Destroy() was called; the object goes at the end of the frame.
  bool pendingDestroy() const { return pendingDestroy_; }

  // Hierarchy.
  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  // Room for that many more children and components, for builders that know them ahead.
  void Reserve(size_t moreChildren, size_t moreComponents) {
    // Counts on top of the present size: with 3 children and room asked for 5 more, the capacity
    // becomes at least 8. No element is added.
    children_.reserve(children_.size() + moreChildren);
    components_.reserve(components_.size() + moreComponents);
  }
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  // A direct child by name, or a path "A/B/C" below this object.
  GameObject* Find(std::string_view path) const;
  // The first descendant (depth first, this object excluded) with that name.
  GameObject* FindDeep(std::string_view name, bool includeInactive = true) const;
  // Path from the root, "Root/Child/Leaf".
  std::string Path() const;
  bool IsChildOf(const GameObject* ancestor) const;

  // Components.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    // Taken before the move, which leaves c empty. The object keeps ownership, so the caller only
    // borrows the pointer.
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
  }
  Component* AttachComponent(std::unique_ptr<Component> c);
  // The dynamic_cast lets T be a base class as well as the exact type; the first match in list
  // order wins.
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Searches depth first, this object before its children. An inactive object is skipped itself,
  // but its children are still visited and tested by their own cached flags.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (includeInactive || activeInHierarchy_)
      if (T* t = GetComponent<T>()) return t;
    for (GameObject* ch : children_)
      if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  // Starts at this object and climbs to the root; active flags play no part.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
      if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  // The unfiltered list: entries marked destroyed can still be in it, unlike in the queries above.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Removal is deferred like object destruction.
  void RemoveComponent(Component* c);

 private:
  friend class World;
  friend class Transform;
  GameObject(World* world, std::string name);

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    // The cached flag covers the ancestors, so an inactive object ends the walk for its whole
    // subtree.
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (GameObject* ch : children_) ch->CollectInChildren<T>(out, includeInactive);
  }
  void RefreshActive(bool parentActive);
  void AwakeAndEnable();

  World* world_;
  // World queues destruction by this id, not by pointer, so an entry whose object went earlier is
  // skipped.
  ObjectId id_;
  Transform transform_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  // World::CreateObject sets this right after construction: true for a root, the parent's value
  // for a child.
  bool activeInHierarchy_ = false;
  bool pendingDestroy_ = false;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace eng
