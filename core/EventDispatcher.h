#pragma once
// The game's synchronous event bus: one dispatcher per world, on its own scene object, created on
// first use. Callbacks run in registration order inside PostEvent.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "core/EventID.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace eng {
class World;
}

// One listener of the bus. std::function cannot be compared, so a callback carries its own
// identity: a method bound with Bind() equals any other binding of the same object and method; a
// lambda equals only copies of the EventCallback made from it (keep it to remove it later).
// A callback with an owner goes quiet, and leaves the bus, once its owner is destroyed.
class EventCallback {
 public:
  using Fn = std::function<void(const std::any&)>;
  using PlainFn = std::function<void()>;

  EventCallback() = default;
  explicit EventCallback(Fn fn) : fn_(std::move(fn)), serial_(NextSerial()) {}
  explicit EventCallback(PlainFn fn) : EventCallback(Ignore(std::move(fn))) {}
  EventCallback(eng::Component* owner, Fn fn) : EventCallback(std::move(fn)) { SetOwner(owner); }
  EventCallback(eng::Component* owner, PlainFn fn) : EventCallback(Ignore(std::move(fn))) {
    SetOwner(owner);
  }
  EventCallback(eng::GameObject* owner, Fn fn) : EventCallback(std::move(fn)) { SetOwner(owner); }
  EventCallback(eng::GameObject* owner, PlainFn fn) : EventCallback(Ignore(std::move(fn))) {
    SetOwner(owner);
  }

  // obj->method(param) or obj->method(); a component's binding is owned by it.
  template <class C>
  static EventCallback Bind(C* obj, void (C::*method)(const std::any&)) {
    return BindImpl(obj, method, [obj, method](const std::any& p) { (obj->*method)(p); });
  }
  template <class C>
  static EventCallback Bind(C* obj, void (C::*method)()) {
    return BindImpl(obj, method, [obj, method](const std::any&) { (obj->*method)(); });
  }

  // Gives an owner to a callback that has none (its identity does not change).
  void SetOwnerIfNone(eng::Component* owner) {
    if (!owned_) SetOwner(owner);
  }
  bool hasOwner() const { return owned_; }
  // False once the owner is gone (an unowned callback lives as long as it is registered).
  bool alive() const;
  explicit operator bool() const { return static_cast<bool>(fn_); }
  void operator()(const std::any& param) const {
    if (fn_) fn_(param);
  }
  bool operator==(const EventCallback& o) const;

 private:
  static uint64_t NextSerial();
  static Fn Ignore(PlainFn fn) {
    return [fn = std::move(fn)](const std::any&) {
      if (fn) fn();
    };
  }
  void SetOwner(eng::Component* owner) {
    ownerComponent_.Reset(owner);
    ownerObject_.Reset(nullptr);
    owned_ = owner != nullptr;
  }
  void SetOwner(eng::GameObject* owner) {
    ownerObject_.Reset(owner);
    ownerComponent_.Reset(nullptr);
    owned_ = owner != nullptr;
  }
  template <class C, class M>
  static EventCallback BindImpl(C* obj, M method, Fn fn) {
    EventCallback cb;
    cb.fn_ = std::move(fn);
    cb.target_ = obj;
    cb.method_ = std::make_shared<M>(method);
    cb.methodType_ = &typeid(M);
    cb.sameMethod_ = [](const void* a, const void* b) {
      return *static_cast<const M*>(a) == *static_cast<const M*>(b);
    };
    if constexpr (std::is_base_of_v<eng::Component, C>)
      cb.SetOwner(static_cast<eng::Component*>(obj));
    return cb;
  }

  Fn fn_;
  eng::Ref<eng::Component> ownerComponent_;
  eng::Ref<eng::GameObject> ownerObject_;
  bool owned_ = false;
  // Identity: a serial for lambdas, or the bound object and method.
  uint64_t serial_ = 0;
  const void* target_ = nullptr;
  std::shared_ptr<const void> method_;
  const std::type_info* methodType_ = nullptr;
  bool (*sameMethod_)(const void*, const void*) = nullptr;
};

class EventDispatcher : public eng::Component {
  QV_COMPONENT(EventDispatcher)
 public:
  EventDispatcher() = default;
  ~EventDispatcher() override;

  // The current world's dispatcher, created on an object "Singleton - EventDispatcher" when
  // none exists. Null only when no world is running.
  static EventDispatcher* Instance();
  // True if the current world has a dispatcher (does not create one).
  static bool HasInstance();

  void RegisterListener(EventID eventID, EventCallback callback);
  void RemoveListener(EventID eventID, const EventCallback& callback);
  void PostEvent(EventID eventID, const std::any& param = {});
  void ClearAllListener();

  // What the bus holds (tools and tests): an entry stays after its last callback was removed,
  // until a post finds it empty.
  bool HasListenerEntry(EventID eventID) const { return _listeners.count(eventID) != 0; }
  size_t ListenerCount(EventID eventID) const;
  // Over every event: the live callbacks, and every one still stored (a dead one stays until a
  // post of its event finds it).
  size_t ListenerCount() const;
  size_t StoredCallbackCount() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static EventDispatcher*& s_instance(eng::World& world);
  void Claim();

  std::map<EventID, std::vector<EventCallback>> _listeners;
  eng::World* slotWorld_ = nullptr;  // the world whose slot points at this dispatcher
};

// Forwarders any behaviour may call; they use (and create) EventDispatcher::Instance(). The
// component, when given, becomes the owner of a callback that has none, so the listener leaves
// the bus with its object.
struct EventDispatcherExtension {
  static void RegisterListener(eng::Component* component, EventID eventID, EventCallback callback);
  static void PostEvent(eng::Component* component, EventID eventID, const std::any& param);
  static void PostEvent(eng::Component* component, EventID eventID);
  static void RemoveListener(eng::Component* component, EventID eventID,
                             const EventCallback& callback);
};
