#pragma once
// One question picture per language, as fifteen object fields named after the languages
// ("English", "German", ...), of which the current language's is shown (levels 81, 88).
#include <array>
#include <string_view>

#include "engine/scene/Ref.h"

namespace eng {
class Fields;
class GameObject;
}  // namespace eng

namespace levelkit {

class LanguagePictures {
 public:
  static constexpr std::array<std::string_view, 15> kLanguages = {
      "English", "Vietnamese", "Russian",    "Spanish", "French",  "Japanese",   "Korean", "Thai",
      "Arabic",  "Chinese",    "Portuguese", "German",  "Italian", "Indonesian", "Turkish"};

  // Declares the fifteen fields on the level, each under its language's name.
  void Describe(eng::Fields& f);
  // Hides every picture and shows the current language's; English for any other language or
  // none. The picture shown, or null.
  eng::GameObject* Show() const;
  // Sets a language's picture from code (a name that is not one of the fifteen does nothing).
  void Set(std::string_view language, eng::GameObject* picture);
  // The picture of a language name, null for a name that is not one of the fifteen.
  eng::GameObject* Of(std::string_view language) const;

 private:
  std::array<eng::Ref<eng::GameObject>, 15> pictures_;
};

}  // namespace levelkit
