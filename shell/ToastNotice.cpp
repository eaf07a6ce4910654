#include "shell/ToastNotice.h"

#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/text/Localization.h"
#include "engine/tween/Tweens.h"
#include "shell/BaseBox.h"

QV_REGISTER_COMPONENT(ToastNotice);

ToastNotice* ToastNotice::ShowKey(const std::string& key) {
  eng::World* w = eng::World::Current();
  if (!w) return nullptr;
  // Pooled like the boxes, at the scene root so it draws over the popups' parent too.
  ToastNotice* toast = PooledBox<ToastNotice>(*w, PATH, nullptr);
  if (toast) toast->Show(eng::Localization::Text(key));
  return toast;
}

void ToastNotice::Describe(eng::Fields& f) {
  f.Field("txtNotice", txtNotice);
  f.Field("group", group);
  f.Field("showSeconds", showSeconds);
  f.Field("fadeSeconds", fadeSeconds);
}

void ToastNotice::Show(const std::string& text) {
  if (txtNotice) txtNotice->SetText(text);
  gameObject()->SetActive(true);
  gameObject()->transform().SetAsLastSibling();
  eng::Tweens::KillTweensOf(gameObject());
  hide_.Dispose();
  eng::Ref<eng::CanvasGroup> g = group;
  if (g) g->alpha = 1;
  // UI time: the notice also goes while the game's time is scaled or stopped.
  hide_ = eng::Timer::Once(
      gameObject(), showSeconds,
      [this, g] {
        if (!g) {
          gameObject()->SetActive(false);
          return;
        }
        eng::Tweens::Fade(
            gameObject(), [g] { return g ? g->alpha : 0.0f; },
            [g](float a) {
              if (g) g->alpha = a;
            },
            0, fadeSeconds)
            .SetUpdate(true)
            .OnComplete([this] { gameObject()->SetActive(false); });
      },
      /*unscaled=*/true);
}
