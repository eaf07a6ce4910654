/*
 * Connects a pooled yes/no box to its two outcomes: yes quits the application, no closes the box.
 */
#include "shell/QuitBox.h"

#include "core/Constants.h"
#include "engine/scene/Application.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"

QV_REGISTER_COMPONENT(QuitBox);

void QuitBox::Describe(eng::Fields& f) {
  BaseBox::Describe(f);
  f.Field("yesBtn", yesBtn);
  f.Field("noBtn", noBtn);
}

QuitBox* QuitBox::Setup() { return SetupPooledBox<QuitBox>(PopupPaths::QUIT_BOX); }

void QuitBox::Start() {
  // The listener replaces earlier ones, so one press runs one action.
  SetOnlyListener(yesBtn.get(), [this] { world().Get<eng::Application>().Quit(); });
  SetOnlyListener(noBtn.get(), [this] { CloseCurrentBox(); });
}

void QuitBox::OnStart() { SmallBoxOnStart(); }

void QuitBox::ActionDoOff() { ShrinkMainPanel(); }
