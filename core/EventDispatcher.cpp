#include "core/EventDispatcher.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

using eng::Debug;

// ---- EventCallback --------------------------------------------------------------------------

uint64_t EventCallback::NextSerial() {
  static uint64_t serial = 0;
  return ++serial;
}

bool EventCallback::alive() const {
  if (!owned_) return true;
  return ownerComponent_ || ownerObject_;
}

bool EventCallback::operator==(const EventCallback& o) const {
  if (serial_ != 0 || o.serial_ != 0) return serial_ == o.serial_;
  if (!methodType_ || !o.methodType_) return false;
  return target_ == o.target_ && *methodType_ == *o.methodType_ &&
         sameMethod_(method_.get(), o.method_.get());
}

// ---- EventDispatcher ------------------------------------------------------------------------

QV_REGISTER_COMPONENT(EventDispatcher);

EventDispatcher*& EventDispatcher::s_instance(eng::World& world) {
  return world.Singleton<EventDispatcher>();
}

EventDispatcher* EventDispatcher::Instance() {
  eng::World* world = eng::World::Current();
  if (!world) {
    static bool reported = false;
    if (!reported) Debug::LogError("EventDispatcher: no world is running, events are dropped");
    reported = true;
    return nullptr;
  }
  EventDispatcher*& slot = s_instance(*world);
  if (!slot) {
    eng::GameObject* go = world->CreateObject("");
    EventDispatcher* d = go->AddComponent<EventDispatcher>();
    // Awake has claimed the slot already unless objects are being created in a batch.
    d->Claim();
    go->SetName("Singleton - EventDispatcher");
  }
  return slot;
}

bool EventDispatcher::HasInstance() {
  eng::World* world = eng::World::Current();
  return world && s_instance(*world) != nullptr;
}

void EventDispatcher::Claim() {
  slotWorld_ = &world();
  s_instance(*slotWorld_) = this;
}

void EventDispatcher::Awake() {
  EventDispatcher*& slot = s_instance(world());
  if (slot && slot != this) {
    Debug::Log("An instance of EventDispatcher already exist : " + slot->gameObject()->name() +
               " So destroy this instance : " + gameObject()->name());
    world().Destroy(gameObject());
    return;
  }
  Claim();
}

void EventDispatcher::OnDestroy() {
  if (slotWorld_ && s_instance(*slotWorld_) == this) {
    ClearAllListener();
    s_instance(*slotWorld_) = nullptr;
  }
  slotWorld_ = nullptr;
}

EventDispatcher::~EventDispatcher() {
  // A dispatcher whose Awake never ran gets no OnDestroy; never leave the slot dangling.
  if (slotWorld_ && s_instance(*slotWorld_) == this) s_instance(*slotWorld_) = nullptr;
}

void EventDispatcher::RegisterListener(EventID eventID, EventCallback callback) {
  auto& list = _listeners[eventID];
  // Callbacks of destroyed owners go here too, not only when the event is posted: a level that
  // listens for an event it never sees would otherwise leave one behind at every start.
  list.erase(std::remove_if(list.begin(), list.end(), [](auto& c) { return !c.alive(); }),
             list.end());
  list.push_back(std::move(callback));
}

void EventDispatcher::RemoveListener(EventID eventID, const EventCallback& callback) {
  auto it = _listeners.find(eventID);
  if (it == _listeners.end()) {
    Debug::Log("RemoveListener, not found key : " + EventIDName(eventID));
    return;
  }
  auto& list = it->second;
  for (size_t i = list.size(); i-- > 0;)
    if (list[i] == callback) {
      list.erase(list.begin() + static_cast<long>(i));
      break;
    }
}

void EventDispatcher::PostEvent(EventID eventID, const std::any& param) {
  auto it = _listeners.find(eventID);
  if (it == _listeners.end()) {
    Debug::Log("No listeners for this event : " + EventIDName(eventID));
    return;
  }
  // Listeners whose object was destroyed count as removed.
  auto& list = it->second;
  list.erase(std::remove_if(list.begin(), list.end(), [](auto& c) { return !c.alive(); }),
             list.end());
  if (list.empty()) {
    Debug::Log("PostEvent " + EventIDName(eventID) + "but no listener remain, Remove this key");
    _listeners.erase(it);
    return;
  }
  // The list as it was when the post began: callbacks may register or remove others.
  const std::vector<EventCallback> snapshot = list;
  for (const EventCallback& cb : snapshot) {
    if (!cb.alive()) continue;  // destroyed by an earlier callback of this post
    try {
      cb(param);
    } catch (const std::exception& e) {
      Debug::LogError("PostEvent " + EventIDName(eventID) + ": a listener failed: " + e.what());
      return;
    } catch (...) {
      Debug::LogError("PostEvent " + EventIDName(eventID) + ": a listener failed");
      return;
    }
  }
}

void EventDispatcher::ClearAllListener() { _listeners.clear(); }

size_t EventDispatcher::ListenerCount(EventID eventID) const {
  auto it = _listeners.find(eventID);
  if (it == _listeners.end()) return 0;
  return static_cast<size_t>(
      std::count_if(it->second.begin(), it->second.end(), [](auto& c) { return c.alive(); }));
}

size_t EventDispatcher::ListenerCount() const {
  size_t n = 0;
  for (const auto& [id, list] : _listeners) n += ListenerCount(id);
  return n;
}

size_t EventDispatcher::StoredCallbackCount() const {
  size_t n = 0;
  for (const auto& [id, list] : _listeners) n += list.size();
  return n;
}

// ---- EventDispatcherExtension ---------------------------------------------------------------

void EventDispatcherExtension::RegisterListener(eng::Component* component, EventID eventID,
                                                EventCallback callback) {
  callback.SetOwnerIfNone(component);
  if (EventDispatcher* d = EventDispatcher::Instance())
    d->RegisterListener(eventID, std::move(callback));
}

void EventDispatcherExtension::PostEvent(eng::Component*, EventID eventID, const std::any& param) {
  if (EventDispatcher* d = EventDispatcher::Instance()) d->PostEvent(eventID, param);
}

void EventDispatcherExtension::PostEvent(eng::Component*, EventID eventID) {
  if (EventDispatcher* d = EventDispatcher::Instance()) d->PostEvent(eventID, {});
}

void EventDispatcherExtension::RemoveListener(eng::Component*, EventID eventID,
                                              const EventCallback& callback) {
  // Listeners remove themselves from OnDestroy, also while their world is torn down: making a
  // dispatcher then would leave an object behind, and a new one has nothing to remove anyway.
  if (EventDispatcher::HasInstance())
    EventDispatcher::Instance()->RemoveListener(eventID, callback);
  else
    Debug::Log("RemoveListener, not found key : " + EventIDName(eventID));
}
