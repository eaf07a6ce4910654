#include "levels/kit/DelayedReset.h"

#include "core/BaseLevel.h"
#include "core/GameController.h"
#include "engine/scene/Ref.h"

namespace levelkit {

void DelayedReset::After(BaseLevel* level, float seconds) {
  if (!level || level->rightAnswered() || pending()) return;
  eng::Ref<BaseLevel> ref(level);
  pending_ = eng::Timer::Once(level->gameObject(), seconds, [ref] {
    GameController* gc = GameController::Instance();
    // Only the level that asked is reset, and not once it has been solved.
    if (!ref || ref->rightAnswered() || !gc || gc->currentLevel.get() != ref.get()) return;
    gc->ResetLevel();
  });
}

}  // namespace levelkit
