#pragma once
// The script of the toolkit playground (Samples/ToolkitDemo): a shaken phone drops the apples
// of the tree, or hangs them back; the bell, draggable after a moment, still rings on a tap.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"

namespace eng {
class Text;
}

class ToolkitDemo : public eng::Component {
  QV_COMPONENT(ToolkitDemo)
 public:
  eng::Ref<eng::GameObject> tree;
  std::vector<eng::Ref<eng::GameObject>> apples;
  float groundY = -540;  // where fallen apples lie, in the parent's units
  eng::Ref<eng::GameObject> bell;
  eng::Ref<eng::Text> txtBell;

  eng::Vec3 shakeDir;
  bool isShake = false;
  bool applesDown = false;
  int rings = 0;

  void CheckShakeTrigger();
  void OnClickBell();
  void Describe(eng::Fields& f) override;

 protected:
  void Start() override;
  void Update() override { CheckShakeTrigger(); }

 private:
  std::vector<eng::Vec2> hangAt_;
};
