/*
 * Picks the record for the world's current language, shows its object and hides the others. It
 * also writes a level's title from its question number.
 */
#include "levels/kit/PerLanguage.h"

#include "core/BaseLevel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"

namespace levelkit {

void LanguageObject::Describe(eng::Fields& f) {
  f.Field("language", language);
  f.Field("object", object);
  f.Optional("object");
  f.Field("word", word);
}

const std::string& CurrentLanguage() {
  // Static, so the returned reference stays valid when there is no world.
  static const std::string none;
  eng::World* w = eng::World::Current();
  return w ? w->Get<eng::Localization>().language() : none;
}

const LanguageObject* ShowForLanguage(const std::vector<LanguageObject>& records) {
  const LanguageObject* shown = ForLanguage(records, CurrentLanguage());
  for (const LanguageObject& r : records)
    if (r.object && &r != shown) r.object->SetActive(false);
  // Shown after the loop: if two records share an object, the loop may just have hidden it.
  if (shown && shown->object) shown->object->SetActive(true);
  return shown;
}

void ShowTitleByQuestion(BaseLevel& level) {
  if (eng::Text* name = level.txtName.get())
    name->SetText(eng::Localization::Text("lb_level") + " " + std::to_string(level.IDQuestion));
}

}  // namespace levelkit
