#include "engine/ui/RightToLeftLayout.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/text/Localization.h"

namespace eng {

QV_REGISTER_COMPONENT(RightToLeftLayout);

void RightToLeftLayout::Refresh() {
  transform().SetRightToLeft(world().Get<Localization>().rightToLeft());
}

void RightToLeftLayout::OnEnable() {
  Refresh();
  // A language chosen while this screen is hidden is caught up by the next OnEnable.
  if (!listener_)
    listener_ = world().Get<Localization>().onLanguageChanged.AddListener([this] { Refresh(); });
}

void RightToLeftLayout::OnDisable() {
  if (Localization* loc = world().TryGet<Localization>(); loc && listener_)
    loc->onLanguageChanged.RemoveListener(listener_);
  listener_ = 0;
}

}  // namespace eng
