#pragma once
// Labels that fill themselves from the localization table.
#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"

// Base of the labels that the language list refreshes at once when the language changes.
class LocalizeBehaviour : public eng::Component {
 public:
  virtual void OnLocalize() = 0;
};

// Shows the text of `key` on the label of its object. An empty key takes the label's designed
// text as the key (kept, so a later language change still finds it).
class UILocalize : public LocalizeBehaviour {
  QV_COMPONENT(UILocalize)
 public:
  std::string key;
  bool mStarted = false;

  void OnLocalize() override;
  void Describe(eng::Fields& f) override;

 protected:
  void Start() override;
  void OnEnable() override;
};

// "<text of key> <number>", written on start and each time it becomes active.
class UILocalizeWithNumber : public eng::Component {
  QV_COMPONENT(UILocalizeWithNumber)
 public:
  eng::Ref<eng::Text> txtText;
  std::string key;
  int number = 0;

  void Refresh();
  void Describe(eng::Fields& f) override;

 protected:
  void Start() override { Refresh(); }
  void OnEnable() override { Refresh(); }
};
