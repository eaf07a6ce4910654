#pragma once
// Base of every behaviour attached to a scene object.
//
// Lifecycle: Awake (once, when the object is first active in the hierarchy), OnEnable (each
// time it becomes active and enabled), Start (once, before its first Update), Update and
// LateUpdate every frame, FixedUpdate each physics step, OnDisable, OnDestroy (once, when its
// object is destroyed at the end of the frame, if Awake ran).
#include <string>

#include "engine/core/BlockPool.h"
#include "engine/scene/Ref.h"

namespace eng {

class Fields;
class GameObject;
class Transform;
class World;

class Component {
 public:
  QV_POOLED_ALLOCATION
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject* gameObject() const { return go_; }
  Transform& transform() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool destroyed() const { return destroyed_; }

  // Name used by templates and messages; registered types override it.
  virtual const char* TypeName() const { return "Component"; }
  // Declares the fields and methods that templates may set, bind and route to.
  virtual void Describe(Fields&) {}

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // Reaching these base versions shows the type has none, and the frame's passes skip the
  // component from then on (so an override must never call them).
  virtual void Update() { noUpdate_ = true; }
  virtual void LateUpdate() { noLateUpdate_ = true; }
  virtual void FixedUpdate() { noFixedUpdate_ = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class World;
  friend bool ComponentAlive(const Component* c);
  friend ObjectId ComponentOwnerId(const Component* c);

  GameObject* go_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not since
  bool destroyed_ = false;
  bool noUpdate_ = false;
  bool noLateUpdate_ = false;
  bool noFixedUpdate_ = false;
};

}  // namespace eng
