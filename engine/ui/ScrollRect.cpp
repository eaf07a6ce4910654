/*
 * Moves a content object under its viewport and keeps the scrollbars in step with it. Drags,
 * scrollbar listeners and the per-frame motion all end in SetContentPosition, which writes the
 * anchored position, raises onValueChanged and refreshes the bars. View and content are measured
 * in the frame of the content's parent, so a difference between their edges can be added straight
 * to that position. LateUpdate springs or coasts while no drag is on, and during a drag it
 * measures the velocity that the release will carry on with.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/World.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Scrollbar.h"

namespace eng {

QV_REGISTER_COMPONENT(ScrollRect);

namespace {

float& Axis(Vec2& v, int a) { return a ? v.y : v.x; }
float Axis(const Vec2& v, int a) { return a ? v.y : v.x; }

// Critically damped approach of `target` over about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& vel, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (vel + omega * change) * dt;
  vel = (vel - omega * temp) * exp;
  float out = target + (change + temp) * exp;
  // A long step could carry the value past the target; it then lands exactly on it with no
  // velocity left, so the spring doesn't swing.
  if ((target - current > 0) == (out > target)) {
    out = target;
    vel = 0;
  }
  return out;
}

// Turns an overshoot into the smaller one shown, with the same sign: 50 past the edge of a
// 100-wide view gives (1 - 1/1.275) * 100, about 21.6. The result grows ever more slowly and stays
// below viewSize.
float RubberDelta(float over, float viewSize) {
  if (viewSize <= 0) return 0;
  float s = over < 0 ? -1.0f : 1.0f;
  return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * s;
}

bool BoundsIn(const Transform& frame, const Transform& t, Vec2& mn, Vec2& mx) {
  Affine m = frame.worldToLocal() * t.localToWorld();
  // A frame or object scaled to zero gives a matrix with no area. Callers then treat the bounds as
  // unknown instead of working with a collapsed rectangle.
  if (std::fabs(m.Determinant()) < 1e-12f) return false;
  Rect r = MappedBounds(m, t.rect());
  mn = {r.x, r.y};
  mx = {r.x + r.w, r.y + r.h};
  return true;
}

}  // namespace

void ScrollRect::Describe(Fields& f) {
  f.Field("content", content);
  f.Field("viewport", viewport);
  f.Field("horizontal", horizontal);
  f.Field("vertical", vertical);
  f.Field("movementType", movementType);
  f.Field("elasticity", elasticity);
  f.Field("inertia", inertia);
  f.Field("decelerationRate", decelerationRate);
  f.Field("horizontalScrollbar", horizontalScrollbar);
  f.Field("verticalScrollbar", verticalScrollbar);
}

bool ScrollRect::ViewBounds(Bounds& b) const {
  GameObject* c = content.get();
  if (!c || !c->transform().parent()) return false;
  const Transform& view = viewport ? viewport->transform() : transform();
  return BoundsIn(*c->transform().parent(), view, b.min, b.max);
}

bool ScrollRect::ContentBounds(Bounds& b) const {
  GameObject* c = content.get();
  if (!c || !c->transform().parent()) return false;
  return BoundsIn(*c->transform().parent(), c->transform(), b.min, b.max);
}

// Returns zero when unrestricted, when the bounds are unknown, and on an axis that doesn't scroll.
// With a view of 0..100, content at 20..320 gives -20 and content at -250..50 gives 50. The size
// test sits in the first branch so that content smaller than the view is held to one edge instead
// of being pulled towards both.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 off;
  if (movementType == Unrestricted) return off;
  Bounds view, cont;
  if (!ViewBounds(view) || !ContentBounds(cont)) return off;
  cont.min += delta;
  cont.max += delta;
  if (horizontal) {
    if (cont.min.x > view.min.x || cont.size().x <= view.size().x)
      off.x = view.min.x - cont.min.x;  // left edge first
    else if (cont.max.x < view.max.x)
      off.x = view.max.x - cont.max.x;
  }
  if (vertical) {
    if (cont.max.y < view.max.y || cont.size().y <= view.size().y)
      off.y = view.max.y - cont.max.y;  // top edge first
    else if (cont.min.y > view.min.y)
      off.y = view.min.y - cont.min.y;
  }
  return off;
}

// View 0..100 over content -50..250 leaves 200 of free travel, so the result is 50 / 200 = 0.25.
// It isn't clamped: an elastic overshoot gives values below 0 or above 1.
float ScrollRect::horizontalNormalizedPosition() const {
  Bounds view, cont;
  if (!ViewBounds(view) || !ContentBounds(cont)) return 0;
  float free = cont.size().x - view.size().x;
  if (free <= 0) return 0;
  return (view.min.x - cont.min.x) / free;
}

float ScrollRect::verticalNormalizedPosition() const {
  Bounds view, cont;
  if (!ViewBounds(view) || !ContentBounds(cont)) return 1;
  float free = cont.size().y - view.size().y;
  if (free <= 0) return 1;
  return (view.min.y - cont.min.y) / free;
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
  SetNormalized(0, p.x);
  SetNormalized(1, p.y);
}

// The inverse of the normalized getters: 0.25 with 200 of free travel puts the content's low edge
// 50 below the view's. Both axes lose their velocity after a move, or inertia would carry the
// content away from the requested place.
void ScrollRect::SetNormalized(int axis, float v) {
  Bounds view, cont;
  GameObject* c = content.get();
  if (!c || !ViewBounds(view) || !ContentBounds(cont)) return;
  float free = Axis(cont.size(), axis) - Axis(view.size(), axis);
  float newMin = Axis(view.min, axis) - Clamp01(v) * std::max(0.0f, free);
  float delta = newMin - Axis(cont.min, axis);
  // A request for the place already held ends here, without an event and with the velocity kept.
  if (std::fabs(delta) < 1e-4f) return;
  Vec2 p = c->transform().anchoredPosition();
  Axis(p, axis) += delta;
  SetContentPosition(p);
  velocity_ = {};
}

// The one place that moves the content. A locked axis keeps its current coordinate whatever the
// caller asks, and an unchanged position returns before the event, so listeners hear of real moves
// only. They run before the bars are refreshed.
void ScrollRect::SetContentPosition(Vec2 p) {
  GameObject* c = content.get();
  if (!c) return;
  Transform& t = c->transform();
  if (!horizontal) p.x = t.anchoredPosition().x;
  if (!vertical) p.y = t.anchoredPosition().y;
  if (p == t.anchoredPosition()) return;
  t.SetAnchoredPosition(p);
  onValueChanged.Invoke(normalizedPosition());
  UpdateScrollbars();
}

bool ScrollRect::PointerLocal(const PointerEventData& d, Vec2& out) const {
  GameObject* c = content.get();
  if (!c || !c->transform().parent()) return false;
  return ScreenPointToLocalPointInRectangle(*c->transform().parent(), d.position,
                                            d.pressEventCamera, out);
}

void ScrollRect::OnBeginDrag(PointerEventData& d) {
  if (d.button != PointerEventData::InputButton::Left || !content) return;
  if (!PointerLocal(d, pointerStart_)) return;
  // The drag is later worked out from these two start points, not summed from event to event, so
  // rounding can't build up. The pointer is taken in the parent's frame, which stays still while
  // the content moves.
  contentStart_ = content->transform().anchoredPosition();
  velocity_ = {};
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& d) {
  if (!dragging_ || !content) return;
  Vec2 local;
  if (!PointerLocal(d, local)) return;
  Vec2 pos = contentStart_ + (local - pointerStart_);
  // CalculateOffset starts from where the content is now, so it gets the step from there to the
  // wanted position. Adding the result puts the content at the edge, which is all Clamped needs;
  // Elastic then gives back a damped part of the overshoot.
  Vec2 off = CalculateOffset(pos - content->transform().anchoredPosition());
  pos += off;
  if (movementType == Elastic) {
    Bounds view;
    if (ViewBounds(view)) {
      if (off.x != 0) pos.x -= RubberDelta(off.x, view.size().x);
      if (off.y != 0) pos.y -= RubberDelta(off.y, view.size().y);
    }
  }
  SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData& d) {
  if (d.button == PointerEventData::InputButton::Left) dragging_ = false;
}

void ScrollRect::LateUpdate() {
  GameObject* c = content.get();
  if (!c) return;
  float dt = world().time().unscaledDeltaTime;
  Vec2 pos = c->transform().anchoredPosition();
  if (dt > 0) {
    Vec2 off = CalculateOffset({});
    if (!dragging_ && (off.SqrLength() > 0 || velocity_.SqrLength() > 0)) {
      Vec2 target = pos;
      for (int a = 0; a < 2; ++a) {
        float& v = Axis(velocity_, a);
        // The spring takes over the axis velocity by reference, so a flick that runs past the edge
        // slows and returns without a jump. The other axis may still be coasting.
        if (movementType == Elastic && Axis(off, a) != 0) {
          Axis(target, a) =
              SmoothDamp(Axis(pos, a), Axis(pos, a) + Axis(off, a), v, elasticity, dt);
          if (std::fabs(v) < 1) v = 0;
        } else if (inertia) {
          // The power of dt makes the slowdown independent of frame rate: at 0.135 a speed of 1000
          // falls to 135 after one second, however many frames that took. Speeds under 1 unit per
          // second are cut to zero, since decay alone would never end.
          v *= std::pow(decelerationRate, dt);
          if (std::fabs(v) < 1) v = 0;
          Axis(target, a) += v * dt;
        } else {
          v = 0;
        }
      }
      if (movementType == Clamped) {
        // Tested again at the target, because this frame's step may itself cross an edge. The
        // velocity is dropped only on the axis that hit.
        Vec2 o = CalculateOffset(target - pos);
        target += o;
        if (o.x != 0) velocity_.x = 0;
        if (o.y != 0) velocity_.y = 0;
      }
      SetContentPosition(target);
    }
    if (dragging_ && inertia && hasPrev_) {
      Vec2 now = c->transform().anchoredPosition();
      Vec2 v = (now - prevPosition_) / dt;
      // Blends towards the latest speed, by a sixth at 60 frames per second, so one uneven frame
      // before release doesn't decide the throw.
      velocity_ = Vec2::Lerp(velocity_, v, std::min(1.0f, dt * 10));
    }
  }
  // Stored in frames without a drag too, so the first dragged frame has a fresh position to
  // measure from.
  prevPosition_ = c->transform().anchoredPosition();
  hasPrev_ = true;
  UpdateScrollbars();
}

// The flag makes the bar listeners from OnEnable ignore changes raised during the refresh, which
// would otherwise move the content again. With unknown bounds the bars stay as they are.
void ScrollRect::UpdateScrollbars() {
  if (updatingBars_) return;
  updatingBars_ = true;
  Bounds view, cont;
  bool ok = ViewBounds(view) && ContentBounds(cont);
  auto update = [&](Scrollbar* bar, int axis, float value) {
    if (!bar || !ok) return;
    float cs = Axis(cont.size(), axis);
    // A view of 100 over content of 300 gives a handle a third of the bar long; content without
    // extent gives a full one.
    bar->SetSize(cs > 0 ? Clamp01(Axis(view.size(), axis) / cs) : 1);
    bar->SetValueWithoutNotify(value);
  };
  update(horizontalScrollbar.get(), 0, horizontalNormalizedPosition());
  update(verticalScrollbar.get(), 1, verticalNormalizedPosition());
  updatingBars_ = false;
}

void ScrollRect::OnEnable() {
  // Remembers which bars got the listeners. OnDisable compares these raw pointers with the
  // references and uses them only while both still agree.
  hBar_ = horizontalScrollbar.get();
  vBar_ = verticalScrollbar.get();
  if (hBar_)
    hListener_ = hBar_->onValueChanged.AddListener([this](float v) {
      if (!updatingBars_) SetNormalized(0, v);
    });
  if (vBar_)
    vListener_ = vBar_->onValueChanged.AddListener([this](float v) {
      if (!updatingBars_) SetNormalized(1, v);
    });
  hasPrev_ = false;
}

void ScrollRect::OnDisable() {
  // The bars may be gone already when the whole tree goes.
  if (hBar_ && horizontalScrollbar.get() == hBar_) hBar_->onValueChanged.RemoveListener(hListener_);
  if (vBar_ && verticalScrollbar.get() == vBar_) vBar_->onValueChanged.RemoveListener(vListener_);
  hBar_ = vBar_ = nullptr;
  dragging_ = false;
  velocity_ = {};
}

}  // namespace eng
