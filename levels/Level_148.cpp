// Level 148: the baby is crying at the news. The remote changes the channel: the first press
// shows football, the second the cartoon that makes the baby laugh.
#include <string>

#include "core/BaseLevel.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"

class Level_148 : public BaseLevel {
  QV_COMPONENT(Level_148)
 public:
  eng::Ref<eng::Image> imgTV, imgBaby;
  std::string spTV1, spTV2, spBaby;
  int indexTV = 0;

  void Describe(eng::Fields& f) override {
    BaseLevel::Describe(f);
    QV_FIELDS(f, imgTV, imgBaby, spTV1, spTV2, spBaby);
    f.Method("RemoteTV", [this] { RemoteTV(); });
  }

  void RemoteTV() {
    ++indexTV;
    if (indexTV == 1) {
      if (imgTV) imgTV->SetSprite(spTV1);
    } else if (indexTV == 2) {
      if (imgTV) imgTV->SetSprite(spTV2);
      if (imgBaby) imgBaby->SetSprite(spBaby);
      RightAnswer();
    }
  }
};
QV_REGISTER_COMPONENT(Level_148);
