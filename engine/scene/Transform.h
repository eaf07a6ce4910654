#pragma once
// Every object's rectangle transform. The pivot is the rectangle's centre; a local position is
// in the parent's frame, measured to that centre. World positions are in scene units: the
// canvas root scales canvas units down by 100.
#include <string_view>

#include "engine/core/Math.h"

namespace eng {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : go_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return go_; }

  // Local frame.
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p);
  void SetLocalPosition(Vec2 p) { SetLocalPosition(Vec3{p, localPosition_.z}); }
  Vec2 anchoredPosition() const { return localPosition_.xy(); }
  void SetAnchoredPosition(Vec2 p) { SetLocalPosition(Vec3{p, localPosition_.z}); }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);
  void SetLocalScale(float s) { SetLocalScale(Vec3{s, s, s}); }
  Vec3 localEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vec3 e);
  void SetLocalRotationZ(float deg) { SetLocalEulerAngles({localEuler_.x, localEuler_.y, deg}); }

  // The rectangle: its size, and its extent around the pivot in local units.
  Vec2 sizeDelta() const { return size_; }
  void SetSizeDelta(Vec2 s);
  Rect rect() const { return {-size_.x * 0.5f, -size_.y * 0.5f, size_.x, size_.y}; }

  // World frame.
  const Affine& localToWorld() const;
  Affine worldToLocal() const { return localToWorld().Inverse(); }
  Vec3 position() const;
  void SetPosition(Vec3 world);
  void SetPosition(Vec2 world) { SetPosition(Vec3{world, position().z}); }
  float worldRotationZ() const { return localToWorld().RotationDeg(); }
  void SetWorldRotationZ(float deg);
  Vec2 lossyScale() const { return localToWorld().Scale(); }
  Vec2 TransformPoint(Vec2 local) const { return localToWorld().Apply(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return worldToLocal().Apply(world); }
  Vec2 TransformVector(Vec2 v) const { return localToWorld().ApplyVector(v); }
  // Bottom-left, top-left, top-right, bottom-right, in world units.
  void GetWorldCorners(Vec2 out[4]) const;
  // The world rectangle's axis-aligned bounds.
  Rect WorldBounds() const;

  // Hierarchy (delegates to the owning object).
  Transform* parent() const;
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  // Right-to-left layout: while on, every descendant stands at the mirror image of its place
  // across its parent's vertical centre line, all the way down. Only places move: drawings are
  // not flipped, and local positions keep the values a left-to-right layout gives them.
  void SetRightToLeft(bool on);
  bool rightToLeftSelf() const { return rtlSelf_; }
  // This rectangle lies in a right-to-left layout: its own flag or an ancestor's.
  bool rightToLeft() const;

  // Invalidates the cached world map of this subtree.
  void MarkDirty();

 private:
  friend class GameObject;
  GameObject* go_;
  Vec3 localPosition_{};
  Vec3 localEuler_{};
  Vec3 localScale_{1, 1, 1};
  Vec2 size_{100, 100};
  mutable Affine world_{};
  mutable float worldZ_ = 0;
  mutable bool dirty_ = true;
  bool rtlSelf_ = false;
  mutable bool rtl_ = false;  // rtlSelf_ or an ancestor's, as of the last world map
};

}  // namespace eng
