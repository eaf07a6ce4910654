#pragma once
// A text label. With richText, <color=#rrggbb>..</color> tags go to the renderer as they are.
#include <string>

#include "engine/ui/Graphic.h"

namespace eng {

class Text : public Graphic {
  QV_COMPONENT(Text)
 public:
  enum FontStyle : int { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
  enum Overflow : int { Wrap = 0, OverflowText = 1 };

  std::string text;
  int fontSize = 36;
  int fontStyle = Normal;
  int alignment = 4;  // TextAnchor: 0 UpperLeft .. 4 MiddleCenter .. 8 LowerRight
  bool bestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
  bool richText = true;
  float lineSpacing = 1;
  int horizontalOverflow = Wrap;

  Text() { color = Color{0.196f, 0.196f, 0.196f, 1}; }
  void SetText(std::string t) { text = std::move(t); }

  void Describe(Fields& f) override;
};

}  // namespace eng
