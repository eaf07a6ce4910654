#pragma once
// What animations change on a picture besides its transform: the sprite and the alpha. A
// graphic component (an image, a canvas group) implements it; clip players and tween
// animations drive every implementation on their own object.
#include <string>

namespace eng {

class IAnimatedGraphic {
 public:
  virtual ~IAnimatedGraphic() = default;
  virtual void SetAnimatedSprite(const std::string& /*sprite*/) {}
  virtual void SetAnimatedAlpha(float /*alpha*/) {}
  virtual float GetAnimatedAlpha() const { return 1.0f; }
};

}  // namespace eng
