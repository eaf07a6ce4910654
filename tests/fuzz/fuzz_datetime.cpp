// Date-time text in both of its forms: whatever parses is written back in a form that parses to
// the same instant.
#include "engine/platform/DateTime.h"
#include "tests/fuzz/FuzzTarget.h"

QV_FUZZ_TARGET(datetime) {
  for (auto kind : {eng::DateTimeKind::Local, eng::DateTimeKind::Utc}) {
    if (auto d = eng::DateTime::Parse(input, kind)) {
      const std::string text = d->ToString();
      auto again = eng::DateTime::Parse(text, kind);
      QV_FUZZ_CHECK(again && again->ToString() == text);
    }
    if (auto d = eng::DateTime::ParseCulture(input, kind)) {
      const std::string text = d->ToCultureString();
      auto again = eng::DateTime::ParseCulture(text, kind);
      QV_FUZZ_CHECK(again && again->ToCultureString() == text);
    }
  }
}
