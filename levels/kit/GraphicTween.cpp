/*
 * Builds tweens that read a picture's current colour or alpha through one lambda and write it
 * through another, both bound to the picture's object.
 */
#include "levels/kit/GraphicTween.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"

namespace levelkit {

eng::Tween FadeGraphic(eng::Graphic* graphic, float alpha, float seconds) {
  if (!graphic) return {};
  // The lambdas keep this Ref and test it before use, where a raw pointer could dangle.
  eng::Ref<eng::Graphic> g(graphic);
  return eng::Tweens::Fade(
      graphic->gameObject(), [g] { return g ? g->color.a : 0.f; },
      [g](float a) {
        if (g) g->SetAlpha(a);
      },
      alpha, seconds);
}

eng::Tween TintGraphic(eng::Graphic* graphic, eng::Color color, float seconds) {
  if (!graphic) return {};
  eng::Ref<eng::Graphic> g(graphic);
  return eng::Tweens::ColorTo(
      graphic->gameObject(), [g] { return g ? g->color : eng::Color{}; },
      [g](eng::Color c) {
        if (g) g->color = c;
      },
      color, seconds);
}

}  // namespace levelkit
