/*
 * Shows and hides one reusable overlay. The other show methods start from the plain ShowWaiting,
 * which restores the look, and the timed ones then start TimeOut, which hides the overlay and runs
 * action if one is set.
 */
#include "shell/WaitingBox.h"

#include <utility>

#include "core/Constants.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "shell/BaseBox.h"

QV_REGISTER_COMPONENT(WaitingBox);

void WaitingBox::Describe(eng::Fields& f) {
  f.Field("icon", icon);
  f.Field("background", background);
}

WaitingBox* WaitingBox::Setup() {
  eng::World* w = eng::World::Current();
  if (!w) return nullptr;
  WaitingBox* box = PooledBox<WaitingBox>(*w, PopupPaths::WAITING_BOX, BaseBox::PopupParent(*w));
  if (box) box->gameObject()->SetActive(true);
  return box;
}

void WaitingBox::ShowWaiting() {
  gameObject()->SetActive(true);
  // Restores the colours that ShowWaitingWithoutIcon may have left transparent on the reused
  // overlay.
  if (eng::Image* i = icon.get()) i->color = eng::Color{1, 1, 1, 1};
  if (eng::Image* b = background.get()) b->color = eng::Color{1, 1, 1, 0.5f};
}

void WaitingBox::ShowWaitingWithoutIcon() {
  ShowWaiting();
  if (eng::Image* i = icon.get()) i->SetAlpha(0);
  if (eng::Image* b = background.get()) b->SetAlpha(0);
}

void WaitingBox::ShowWaiting(float time) {
  // A callback left from an earlier call must not run at this time-out.
  action = nullptr;
  ShowWaiting();
  eng::StartRoutine(gameObject(), TimeOut(time));
}

void WaitingBox::ShowWaiting(float time, std::function<void(const Table&)> callback) {
  ShowWaiting();
  action = std::move(callback);
  // This comes before StartRoutine, or it would stop the new time-out as well.
  world().Get<eng::RoutineScheduler>().StopAll(gameObject());
  eng::StartRoutine(gameObject(), TimeOut(time));
}

void WaitingBox::HideWaiting() {
  gameObject()->SetActive(false);
  // A stopped TimeOut does not reach its callback, so hiding early runs nothing.
  world().Get<eng::RoutineScheduler>().StopAll(gameObject());
}

eng::Routine WaitingBox::TimeOut(float time) {
  co_await eng::WaitForSeconds{time};
  gameObject()->SetActive(false);
  if (action) action(Table{});
}
