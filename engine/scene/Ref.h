#pragma once
// Generation-checked references to scene objects and components. A Ref never dangles: once its
// object is destroyed (or its component removed) it reads as null.
#include <cstdint>
#include <type_traits>
#include <vector>

namespace eng {

class GameObject;
class Component;

struct ObjectId {
  uint32_t index = 0;
  uint32_t gen = 0;  // 0 is never a live generation
  bool operator==(const ObjectId&) const = default;
  explicit operator bool() const { return gen != 0; }
};

// Process-wide slot table of live objects; single-threaded like the frame loop.
class ObjectTable {
 public:
  static ObjectId Register(GameObject* obj);
  static void Unregister(ObjectId id);
  static GameObject* Lookup(ObjectId id) {
    auto& s = Slots();
    if (id.gen == 0 || id.index >= s.size()) return nullptr;
    const Slot& slot = s[id.index];
    return slot.gen == id.gen ? slot.obj : nullptr;
  }

 private:
  struct Slot {
    GameObject* obj = nullptr;
    uint32_t gen = 0;
  };
  // Inline: every Ref read goes through it.
  static std::vector<Slot>& Slots() {
    static std::vector<Slot> slots(1);  // slot 0 stays empty
    return slots;
  }
  static std::vector<uint32_t>& FreeList();
};

bool ComponentAlive(const Component* c);
ObjectId ComponentOwnerId(const Component* c);
ObjectId GameObjectId(const GameObject* g);

// Ref<GameObject> or Ref<SomeComponent>.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { Reset(p); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) {
    Reset(o.get());
  }

  T* get() const {
    if (!ptr_) return nullptr;
    GameObject* owner = ObjectTable::Lookup(id_);
    if (!owner) return nullptr;
    if constexpr (!std::is_same_v<std::remove_cv_t<T>, GameObject>) {
      if (!ComponentAlive(ptr_)) return nullptr;
    }
    return ptr_;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void Reset(T* p = nullptr) {
    ptr_ = p;
    if (!p) {
      id_ = {};
    } else if constexpr (std::is_same_v<std::remove_cv_t<T>, GameObject>) {
      id_ = GameObjectId(p);
    } else {
      id_ = ComponentOwnerId(p);
    }
  }
  ObjectId id() const { return id_; }

 private:
  T* ptr_ = nullptr;
  ObjectId id_;
};

}  // namespace eng
