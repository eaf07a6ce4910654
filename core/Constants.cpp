/*
 * Builds the colour tag for log text: "x" in red becomes <color=red>x</color>. A value outside the
 * switch leaves name null.
 */
#include "core/Constants.h"

std::string StringHelper::StringColor(const std::string& str, ColorString color) {
  const char* name = nullptr;
  switch (color) {
    case ColorString::yellow:
      name = "yellow";
      break;
    case ColorString::green:
      name = "green";
      break;
    case ColorString::red:
      name = "red";
      break;
  }
  if (!name) return str;
  return std::string("<color=") + name + ">" + str + "</color>";
}
