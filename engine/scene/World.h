#pragma once
// A World owns every object of one running game and runs its frame:
//   input -> fixed steps (FixedUpdate, physics, contacts) -> Update -> routines -> tweens ->
//   timers -> LateUpdate -> end-of-frame routines -> destruction.
// Engine rooms plug into the phases as WorldSystems; game singletons live in typed slots, so
// several worlds can run side by side and a new world starts clean.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/GameObject.h"

namespace eng {

enum class Phase : uint8_t {
  Input,      // before anything: pointer and key state of this frame, UI event dispatch
  FixedStep,  // once per fixed step, after the components' FixedUpdate
  Routines,   // after Update
  Tweens,
  Timers,
  EndOfFrame,  // after LateUpdate, before destruction
  Count
};

class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual void OnPhase(Phase phase) = 0;
};

struct Time {
  float deltaTime = 0;           // scaled
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  double time = 0;               // scaled seconds since the world started
  double unscaledTime = 0;
  float fixedDeltaTime = 0.02f;
  double fixedTime = 0;
  uint64_t frameCount = 0;
  bool inFixedStep = false;
};

class World {
 public:
  World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  // The world whose frame is running (or the last one made current).
  static World* Current();
  // Makes a world current for a scope (tests that hold several worlds).
  class Scope {
   public:
    explicit Scope(World& w);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    World* prev_;
  };

  // Objects. A new object is a root unless given a parent; lifecycle runs at once unless a
  // Batch is open, in which case it runs when the outermost Batch ends.
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // Destruction is deferred to the end of the frame; children go with their parent.
  void Destroy(GameObject* obj);
  // Destroys at once (tools and tests; never from inside a component callback of the object).
  void DestroyImmediate(GameObject* obj);
  const std::vector<GameObject*>& roots() const { return roots_; }
  size_t objectCount() const { return objectCount_; }

  // Groups object creation (templates): Awake/OnEnable run in hierarchy order when it ends.
  class Batch {
   public:
    explicit Batch(World& w);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    World& w_;
  };
  bool batching() const { return batchDepth_ > 0; }
  // The world is being torn down: its objects are going and no game callbacks should start.
  bool shuttingDown() const { return destroying_; }

  // Look-ups over active objects (includeInactive widens them).
  GameObject* Find(std::string_view nameOrPath, bool includeInactive = false) const;
  std::vector<GameObject*> FindWithTag(std::string_view tag, bool includeInactive = false) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (GameObject* r : roots_)
      if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }

  // One frame of dt real seconds (scaled by time scale for game time).
  void Step(float unscaledDt);
  // Runs Start now, in update order, for the awake, enabled and active components that have
  // not started (they would start in the next frame's update): makes new objects fully live
  // without running a frame.
  void StartPending();
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  void SetTimeScale(float s) { time_.timeScale = s < 0 ? 0 : s; }

  // Engine systems, created on first use and owned by the world: world.Get<TweenManager>().
  template <class T>
  T& Get() {
    auto it = services_.find(std::type_index(typeid(T)));
    if (it != services_.end()) return *static_cast<T*>(it->second.ptr);
    T* p = new T(*this);
    services_[std::type_index(typeid(T))] = Service{p, [](void* q) { delete static_cast<T*>(q); }};
    serviceOrder_.push_back(std::type_index(typeid(T)));
    return *p;
  }
  template <class T>
  T* TryGet() {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.ptr);
  }
  void AddSystem(Phase phase, WorldSystem* system);
  void RemoveSystem(WorldSystem* system);

  // Game singletons (GameController.Instance and the like): a typed pointer slot per world.
  template <class T>
  T*& Singleton() {
    return reinterpret_cast<T*&>(singletons_[std::type_index(typeid(T))]);
  }

 private:
  friend class GameObject;
  friend class Component;
  void RunUpdate(bool late);
  void RunFixedUpdate();
  void FlushDestroyed();
  void DestroyNow(GameObject* obj);
  void FreeGraveyard();
  void WakeTree(GameObject* g);
  void EndBatch();
  void DeferWake(GameObject* g) {
    // Components come in runs on one object; one entry wakes them all.
    ObjectId id = GameObjectId(g);
    if (batchWake_.empty() || !(batchWake_.back() == id)) batchWake_.push_back(id);
  }
  void RemoveRoot(GameObject* obj);
  void RegisterComponent(Component* c);

  struct Service {
    void* ptr;
    void (*del)(void*);
  };
  Time time_;
  std::vector<GameObject*> roots_;
  std::vector<Component*> live_;  // update order; null entries are compacted after the frame
  bool liveHasHoles_ = false;
  std::vector<ObjectId> destroyQueue_;
  std::vector<GameObject*> batchRoots_;
  std::vector<ObjectId> batchWake_;  // older objects that gained components or came active in a batch
  std::vector<GameObject*> wakeStack_;  // children still to wake, for every level of the walk
  int batchDepth_ = 0;
  size_t objectCount_ = 0;
  std::vector<WorldSystem*> systems_[static_cast<int>(Phase::Count)];
  std::unordered_map<std::type_index, Service> services_;
  std::vector<std::type_index> serviceOrder_;
  std::unordered_map<std::type_index, void*> singletons_;
  std::vector<GameObject*> graveyard_;
  bool destroying_ = false;
  bool stepping_ = false;
};

}  // namespace eng
