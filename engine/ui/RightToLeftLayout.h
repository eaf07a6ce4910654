#pragma once
// Lays its object's subtree out mirrored while the current language reads right to left, and
// back again when the language changes (Transform::SetRightToLeft). Screens opt in by carrying
// it; a level's scene does not, its left and right are part of the puzzle.
#include <cstdint>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"

namespace eng {

class RightToLeftLayout : public Component {
  QV_COMPONENT(RightToLeftLayout)
 public:
  // Follows the current language now.
  void Refresh();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  uint64_t listener_ = 0;
};

}  // namespace eng
