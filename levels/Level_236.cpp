// Level 236: how many people are out on the lake? Four stand on the shore, and the two far-off
// canoes hold four each, seen only when spread large: 12. Counting before both are seen is wrong.
#include <vector>

#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "levels/kit/TypedAnswer.h"
#include "levels/kit/ZoomWait.h"
#include "toolkit/ZoomObject.h"

class Level_236 : public levelkit::TypedNumberLevel {
  QV_COMPONENT(Level_236)
 public:
  float maxCanoScale = 1;
  eng::Ref<eng::GameObject> SitScale, SitScale2;
  eng::Ref<ZoomObject> zoomObject, zoomObject2;
  std::vector<eng::Ref<eng::GameObject>> lsObj;  // 0-3 ride in SitScale2, 4-7 in SitScale

  Level_236() : TypedNumberLevel(12) {}

  void Describe(eng::Fields& f) override {
    TypedNumberLevel::Describe(f);
    QV_FIELDS(f, maxCanoScale, SitScale, SitScale2, zoomObject, zoomObject2, lsObj);
  }

 protected:
  void Start() override {
    TypedNumberLevel::Start();
    levelkit::WaitForZoom(gameObject(), zoomObject2.get(), levelkit::ZoomGoal::AtLeast,
                          maxCanoScale, [this] { Show(0, seen2_); });
    levelkit::WaitForZoom(gameObject(), zoomObject.get(), levelkit::ZoomGoal::AtLeast, maxCanoScale,
                          [this] { Show(4, seen1_); });
  }

  bool AnswerAllowed() const override { return seen1_ && seen2_; }

 private:
  void Show(int from, bool& seen) {
    seen = true;
    for (int i = from; i < from + 4 && i < static_cast<int>(lsObj.size()); ++i)
      if (lsObj[i]) lsObj[i]->SetActive(true);
  }

  bool seen1_ = false, seen2_ = false;
};
QV_REGISTER_COMPONENT(Level_236);
