#pragma once
// Asks whether to leave the game (the Back key on the home or level select panel).
#include "shell/BaseBox.h"

namespace eng {
class Button;
}

class QuitBox : public BaseBox {
  QV_COMPONENT(QuitBox)
 public:
  eng::Ref<eng::Button> yesBtn;  // quits the application
  eng::Ref<eng::Button> noBtn;   // closes the box

  // The world's box, opened.
  static QuitBox* Setup();

  void OnStart() override;
  void ActionDoOff() override;
  void Describe(eng::Fields& f) override;

 protected:
  void Start() override;
};
