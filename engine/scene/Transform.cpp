/*
 * Works out where rectangles stand in the world, lazily. Setters store local values and mark the
 * subtree dirty; the next read goes through localToWorld, which brings the parent up to date first
 * and then rebuilds this node's cache. The world depth and the right-to-left state are refreshed
 * in that same pass, so they may be read directly only after localToWorld has run on that node.
 * Hierarchy calls are handed to the owning object.
 */
#include "engine/scene/Transform.h"

#include <cmath>

#include "engine/scene/GameObject.h"

namespace eng {

void Transform::MarkDirty() {
  // A dirty node's subtree is dirty already: a child is only cleaned after its parent.
  if (dirty_) return;
  dirty_ = true;
  for (GameObject* ch : go_->children_) ch->transform_.MarkDirty();
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  MarkDirty();
}
void Transform::SetLocalEulerAngles(Vec3 e) {
  localEuler_ = e;
  MarkDirty();
}
// Size is no part of the world map, so nothing is marked dirty; rect() reads it afresh on each
// call.
void Transform::SetSizeDelta(Vec2 s) { size_ = s; }

void Transform::SetRightToLeft(bool on) {
  if (rtlSelf_ == on) return;
  rtlSelf_ = on;
  dirty_ = false;  // force the subtree to be marked
  MarkDirty();
}

bool Transform::rightToLeft() const {
  // Called for its side effect: it refreshes rtl_ when the node is dirty.
  localToWorld();
  return rtl_;
}

const Affine& Transform::localToWorld() const {
  if (!dirty_) return world_;
  // Rotations about x or y show on a flat screen as a squeeze (a half turn mirrors).
  Vec2 s{localScale_.x * std::cos(localEuler_.y * kDeg2Rad),
         localScale_.y * std::cos(localEuler_.x * kDeg2Rad)};
  Vec2 at = localPosition_.xy();
  if (go_->parent_) {
    const Transform& pt = go_->parent_->transform_;
    const Affine& parentMap = pt.localToWorld();
    // Tests the parent's state, so a node's own flag moves its children and not itself. Under such
    // a parent a local x of 30 is placed at -30, while localPosition_ keeps 30.
    if (pt.rtl_) at.x = -at.x;
    world_ = parentMap * Affine::TRS(at, localEuler_.z, s);
    worldZ_ = pt.worldZ_ + localPosition_.z;
    rtl_ = rtlSelf_ || pt.rtl_;
  } else {
    world_ = Affine::TRS(at, localEuler_.z, s);
    worldZ_ = localPosition_.z;
    rtl_ = rtlSelf_;
  }
  dirty_ = false;
  return world_;
}

Vec3 Transform::position() const {
  const Affine& m = localToWorld();
  return {m.tx, m.ty, worldZ_};
}

void Transform::SetPosition(Vec3 world) {
  Vec2 local = world.xy();
  float z = world.z;
  if (go_->parent_) {
    const Transform& pt = go_->parent_->transform_;
    local = pt.InverseTransformPoint(world.xy());
    // Undoes the mirroring in localToWorld, so that reading the position back gives the requested
    // point.
    if (pt.rightToLeft()) local.x = -local.x;
    // The parent's depth is current here, because InverseTransformPoint has just updated its map.
    // World depth 5 under a parent at 2 stores 3.
    z = world.z - pt.worldZ_;
  }
  SetLocalPosition(Vec3{local, z});
}

void Transform::SetWorldRotationZ(float deg) {
  // With the parent turned by 30 degrees, asking for 90 stores 60.
  float parentRot = go_->parent_ ? go_->parent_->transform_.worldRotationZ() : 0.0f;
  SetLocalRotationZ(deg - parentRot);
}

void Transform::GetWorldCorners(Vec2 out[4]) const {
  Rect r = rect();
  const Affine& m = localToWorld();
  out[0] = m.Apply({r.x, r.y});
  out[1] = m.Apply({r.x, r.y + r.h});
  out[2] = m.Apply({r.x + r.w, r.y + r.h});
  out[3] = m.Apply({r.x + r.w, r.y});
}

Rect Transform::WorldBounds() const {
  Vec2 c[4];
  GetWorldCorners(c);
  // Starts from a real corner rather than zero, so a rectangle far from the origin gets tight
  // bounds. A 100 by 100 square at unit scale, turned 45 degrees, measures about 141 each way.
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x);
    x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y);
    y1 = std::max(y1, c[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Transform* Transform::parent() const { return go_->parent_ ? &go_->parent_->transform_ : nullptr; }
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  go_->SetParent(parent ? parent->go_ : nullptr, worldPositionStays);
}
int Transform::childCount() const { return static_cast<int>(go_->children_.size()); }
Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return &go_->children_[static_cast<size_t>(index)]->transform_;
}
Transform* Transform::Find(std::string_view path) const {
  GameObject* g = go_->Find(path);
  return g ? &g->transform_ : nullptr;
}
int Transform::GetSiblingIndex() const { return go_->GetSiblingIndex(); }
void Transform::SetSiblingIndex(int index) { go_->SetSiblingIndex(index); }
void Transform::SetAsLastSibling() { go_->SetSiblingIndex(1 << 30); }

}  // namespace eng
