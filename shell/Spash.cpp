/*
 * Fills the splash's bar and then swaps the splash for the main scene, by one of two paths. ToMenu
 * is the timed path that Start launches, and an ad event stops it. ClosedAd and FailedShowAd go on
 * to LoadYourAsyncScene, which builds the scene held back and lets Update fill the rest of the
 * bar; ShowedAd only stops the clock, leaving the rest to one of those two. Both paths end in
 * LoadSceneDirect, which done_ lets through once.
 */
#include "shell/Spash.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/World.h"
#include "services/AppOpenAdManager.h"
#include "shell/SceneFlow.h"

QV_REGISTER_COMPONENT(Spash);

namespace {
// The engine's background load reports at most this while activation is held back.
constexpr float kHeldBackProgress = 0.9f;
}  // namespace

void Spash::Describe(eng::Fields& f) {
  f.Field("slider", slider);
  f.Field("loadingTxt", loadingTxt);
  f.Field("ToScene", ToScene);
}

float Spash::value() const { return slider ? slider->fillAmount : 0; }

void Spash::SetValue(float v) {
  if (eng::Image* s = slider.get()) s->SetFillAmount(std::clamp(v, 0.0f, 1.0f));
}

void Spash::Start() {
  ToMenuCo = eng::StartRoutine(gameObject(), ToMenu());
  AppOpenAdManager& ads = AppOpenAdManager::Instance();
  // The callbacks sit in the shared ad manager and could outlast this component, so they hold a
  // Ref and test it before calling.
  eng::Ref<Spash> self(this);
  ads.ClosedAd = [self] {
    if (self) self->ClosedAd();
  };
  ads.FailedShowAd = [self] {
    if (self) self->FailedShowAd();
  };
  ads.ShowedAd = [self] {
    if (self) self->ShowedAd();
  };
}

void Spash::OnDisable() {
  // The scene is being replaced: a late ad event must not reach it.
  AppOpenAdManager& ads = AppOpenAdManager::Instance();
  ads.ClosedAd = nullptr;
  ads.FailedShowAd = nullptr;
  ads.ShowedAd = nullptr;
}

void Spash::DotStep(float dt) {
  txtTime += dt;
  if (txtTime < kDotSeconds) return;
  txtTime = 0;
  if (++i > 3) i = 1;
  stringBuilder.assign(static_cast<size_t>(i), '.');
  if (eng::Text* t = loadingTxt.get()) t->SetText(stringBuilder);
}

eng::Routine Spash::ToMenu() {
  SetValue(0.05f);
  float t = 0;
  while (t < kTimedSeconds) {
    co_await eng::NextFrame{};
    const float dt = world().time().deltaTime;
    DotStep(dt);
    t += dt;
    // The bar keeps its opening 0.05 until t passes 0.15 s, so it does not step back at the start.
    // At 1.5 s it stands at 0.5, and from 3 s on it is clamped to full.
    if (t / kBarFullSeconds > 0.05f) SetValue(t / kBarFullSeconds);
  }
  SetValue(1);
  co_await eng::WaitForSeconds{kLastWait};
  ToMenuCo = {};
  LoadSceneDirect();
}

void Spash::StopToMenu() {
  if (ToMenuCo) world().Get<eng::RoutineScheduler>().Stop(ToMenuCo);
  ToMenuCo = {};
}

void Spash::ShowedAd() { StopToMenu(); }

void Spash::ClosedAd() {
  StopToMenu();
  LoadYourAsyncScene();
}

void Spash::FailedShowAd() {
  StopToMenu();
  LoadYourAsyncScene();
}

void Spash::LoadSceneDirect() {
  if (done_) return;
  done_ = true;
  eng::World& w = world();
  w.Destroy(gameObject());
  if (eng::GameObject* root = asyncLoad.get())
    ActivateMainScene(w, root);
  else if (eng::GameObject* built = BuildMainScene(w, ToScene.c_str(), nullptr))
    ActivateMainScene(w, built);
}

void Spash::LoadYourAsyncScene() {
  if (done_ || update) return;
  if (!asyncLoad) {
    eng::GameObject* holder = world().CreateObject(ToScene + " (loading)");
    holder->SetActive(false);
    asyncLoad = BuildMainScene(world(), ToScene.c_str(), holder);
    // An empty holder would stay behind, so it goes here. The bar still fills, and LoadSceneDirect
    // then tries the build once more.
    if (!asyncLoad) world().Destroy(holder);
  }
  update = true;
  currentValue = value();
  if (currentValue < kLoadFloor) {
    currentValue = kLoadFloor;
    SetValue(kLoadFloor);
  }
}

void Spash::Update() {
  if (!update || done_) return;
  const float dt = world().time().deltaTime;
  const float progress = asyncLoad ? kHeldBackProgress : 0.0f;
  float target = progress / kHeldBackProgress;
  // With the scene built the target is 1. Without it the target is 0, below the bar's 0.4 or more,
  // and is raised to 1 so that the splash still ends. From 0.4 the bar takes 1.2 s at 0.5 per
  // second.
  if (target < currentValue) target = 1;
  targetValue = target;
  currentValue = std::min(target, currentValue + kLoadSpeed * dt);
  SetValue(currentValue);
  DotStep(dt);
  if (std::fabs(currentValue - 1) < 1e-4f) LoadSceneDirect();
}
