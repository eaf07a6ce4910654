// Level 60: turn the pipes until the water runs from the tap to the plant. A tap turns a pipe a
// quarter turn; once every pipe lies right, the water runs.
#include <cmath>
#include <vector>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "levels/LevelKit.h"
#include "levels/kit/Angles.h"
#include "toolkit/Records.h"

class Level_60 : public BaseLevel {
  QV_COMPONENT(Level_60)
 public:
  std::vector<WaterPipe> WaterPipes;
  bool isEnd = false;
  eng::Color waterColor{0.298f, 0.788f, 0.941f, 1};  // the pipes once the water runs

  static constexpr float kTurnSeconds = 0.5f;
  static constexpr float kTolerance = 0.1f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    f.Records("WaterPipes", WaterPipes);
    f.Field("waterColor", waterColor);
  }

  // Whether a pipe of this type lies right at this angle (degrees, any turn).
  static bool IsRightAngle(TypeWaterPipe type, float valueAlpha, float angle) {
    auto near = [a = levelkit::Normalize360(angle)](float want) {
      float d = std::fabs(a - levelkit::Normalize360(want));
      return std::fmin(d, 360 - d) <= kTolerance;
    };
    switch (type) {
      case TypeWaterPipe::Straight:
        return near(90) || near(270);
      case TypeWaterPipe::Vertical:
        return near(0) || near(180);
      case TypeWaterPipe::Curved:
        return near(valueAlpha);
    }
    return false;
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    for (size_t i = 0; i < WaterPipes.size(); ++i) {
      WaterPipe& p = WaterPipes[i];
      p.currentAngle = levelkit::Normalize360(p.currentAngle);
      if (eng::GameObject* turn = Turner(p)) turn->transform().SetLocalRotationZ(p.currentAngle);
      // Every pipe is judged by how it lies, so the board is never solved before it is played.
      p.isRight = IsRightAngle(p.type, p.valueAlpha, p.currentAngle);
      levelkit::OnClick(p.pipeBtn.get(), [this, i] { Turn(i); });
    }
  }

 private:
  static eng::GameObject* Turner(const WaterPipe& p) {
    eng::Button* b = p.pipeBtn.get();
    eng::Transform* parent = b ? b->transform().parent() : nullptr;
    return parent ? parent->gameObject() : nullptr;
  }

  void Turn(size_t i) {
    WaterPipe& p = WaterPipes[i];
    eng::GameObject* turn = Turner(p);
    if (isEnd || p.isRotating || !turn) return;
    p.isRotating = true;
    p.currentAngle += 90;
    if (p.currentAngle >= 360) p.currentAngle = 0;
    eng::Tweens::KillTweensOf(turn);
    eng::Tweens::LocalRotate(turn, p.currentAngle, kTurnSeconds).OnComplete([this, i] {
      EndTurn(i);
    });
  }

  void EndTurn(size_t i) {
    WaterPipe& p = WaterPipes[i];
    eng::GameObject* turn = Turner(p);
    if (!turn) return;
    eng::Tweens::KillTweensOf(turn);
    if (p.currentAngle < 0) p.currentAngle += 360;
    turn->transform().SetLocalRotationZ(p.currentAngle);
    p.isRotating = false;
    p.isRight = IsRightAngle(p.type, p.valueAlpha, p.currentAngle);
    CheckAnswer();
  }

  void CheckAnswer() {
    if (isEnd || WaterPipes.empty()) return;
    for (const WaterPipe& p : WaterPipes)
      if (!p.isRight) return;
    isEnd = true;
    for (const WaterPipe& p : WaterPipes)
      if (eng::GameObject* turn = Turner(p))
        for (eng::Image* img : turn->GetComponentsInChildren<eng::Image>())
          if (img->gameObject() != p.pipeBtn->gameObject()) img->color = waterColor;
    RightAnswer();
  }
};
QV_REGISTER_COMPONENT(Level_60);
