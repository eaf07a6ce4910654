// Level 92: a shape sorter. Each shape dropped near its own hole snaps in and stays; dropped
// anywhere else it glides home. Three shapes in place are right.
#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventTrigger.h"
#include "levels/kit/NearTarget.h"
#include "toolkit/DragUI.h"

class Level_92 : public BaseLevel {
  QV_COMPONENT(Level_92)
 public:
  eng::Ref<eng::EventTrigger> daGiac, hinhThang, hinhChuNhat;  // the star, triangle and square
  eng::Ref<eng::GameObject> daGiacFarme, hinhThangFarme, hinhChuNhatFarme;
  eng::Vec3 daGiacRemeberPos, hinhThangRemeberPos, hinhChuNhatRemeberPos;
  float distanceDaGiac = 0.3f, distanceHinhThang = 0.3f, distanceHinhChuNhat = 0.3f;  // world
  int rightFarme = 0;

  static constexpr float kGlideSeconds = 0.5f;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, daGiac, hinhThang, hinhChuNhat, daGiacFarme, hinhThangFarme, hinhChuNhatFarme,
              distanceDaGiac, distanceHinhThang, distanceHinhChuNhat);
    f.Method<int>("OnEndDragObject", [this](int h) { OnEndDragObject(h); });
  }

  // h: 1 the star, 2 the triangle, 3 the square; other values do nothing.
  void OnEndDragObject(int hinh) {
    eng::EventTrigger* shape = nullptr;
    eng::GameObject* frame = nullptr;
    float distance = 0;
    eng::Vec3 home;
    switch (hinh) {
      case 1:
        shape = daGiac.get(), frame = daGiacFarme.get(), distance = distanceDaGiac;
        home = daGiacRemeberPos;
        break;
      case 2:
        shape = hinhThang.get(), frame = hinhThangFarme.get(), distance = distanceHinhThang;
        home = hinhThangRemeberPos;
        break;
      case 3:
        shape = hinhChuNhat.get(), frame = hinhChuNhatFarme.get(), distance = distanceHinhChuNhat;
        home = hinhChuNhatRemeberPos;
        break;
      default:
        return;
    }
    if (!shape || !frame) return;
    eng::GameObject* go = shape->gameObject();
    eng::Tweens::KillTweensOf(go);
    if (!levelkit::WithinWorld(go, frame, distance)) {
      eng::Tweens::Move(go, home, kGlideSeconds);
      return;
    }
    // Placed for good: no more drags of it, so it cannot count twice.
    shape->SetEnabled(false);
    if (auto* drag = go->GetComponent<DragUI>()) drag->SetActiveDrag(false);
    eng::Tweens::Move(go, frame->transform().position(), kGlideSeconds);
    if (++rightFarme == 3) RightAnswer();
  }

 protected:
  void Start() override {
    BaseLevel::Start();
    daGiacRemeberPos = WorldOf(daGiac.get());
    hinhThangRemeberPos = WorldOf(hinhThang.get());
    hinhChuNhatRemeberPos = WorldOf(hinhChuNhat.get());
    rightFarme = 0;
  }

 private:
  static eng::Vec3 WorldOf(eng::EventTrigger* t) {
    return t ? t->gameObject()->transform().position() : eng::Vec3{};
  }
};
QV_REGISTER_COMPONENT(Level_92);
