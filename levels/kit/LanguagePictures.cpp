/*
 * Keeps pictures in an array whose indexes match `kLanguages`, so a name's position finds both its
 * field and its picture. Show() picks one picture and switches the others off.
 */
#include "levels/kit/LanguagePictures.h"

#include <string>

#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "levels/kit/PerLanguage.h"

namespace levelkit {

namespace {
// The field names must outlive the descriptions that keep them.
const std::array<std::string, 15>& Names() {
  // Built on the first call and kept until the program ends, so the c_str() pointers handed to the
  // fields stay valid.
  static const std::array<std::string, 15> names = [] {
    std::array<std::string, 15> out;
    for (size_t i = 0; i < out.size(); ++i) out[i] = std::string(LanguagePictures::kLanguages[i]);
    return out;
  }();
  return names;
}
}  // namespace

void LanguagePictures::Describe(eng::Fields& f) {
  for (size_t i = 0; i < pictures_.size(); ++i) f.Field(Names()[i].c_str(), pictures_[i]);
}

eng::GameObject* LanguagePictures::Of(std::string_view language) const {
  for (size_t i = 0; i < kLanguages.size(); ++i)
    if (kLanguages[i] == language) return pictures_[i].get();
  return nullptr;
}

void LanguagePictures::Set(std::string_view language, eng::GameObject* picture) {
  for (size_t i = 0; i < kLanguages.size(); ++i)
    if (kLanguages[i] == language) pictures_[i] = eng::Ref<eng::GameObject>(picture);
}

eng::GameObject* LanguagePictures::Show() const {
  eng::GameObject* shown = Of(CurrentLanguage());
  // Also reached when the language is known but its picture is unset. If the fallback is missing
  // too, all pictures are hidden and null is returned.
  if (!shown) shown = Of(kFallbackLanguage);
  for (const auto& p : pictures_)
    if (p) p->SetActive(p.get() == shown);
  return shown;
}

}  // namespace levelkit
