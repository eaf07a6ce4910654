#pragma once
// Numbers as the services send them: the shortest decimal that reads back exactly.
#include <charconv>
#include <string>

namespace eng {

inline std::string ShortestDecimal(double v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// The double of a float's own shortest decimal (0.1f gives 0.1, not 0.100000001490116).
inline double FloatAsDecimal(float v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  double d = v;
  std::from_chars(buf, r.ptr, d);
  return d;
}

}  // namespace eng
