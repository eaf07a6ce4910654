// The play-script reader: lines into words, and every word read as each kind of argument.
#include "app/play/ScriptParser.h"
#include "tests/fuzz/FuzzTarget.h"

QV_FUZZ_TARGET(playscript) {
  std::vector<app::play::ParseError> errors;
  const auto lines = app::play::SplitScript(std::string(input), &errors);
  int last = 0;
  for (const auto& line : lines) {
    QV_FUZZ_CHECK(!line.words.empty() && line.line > last);
    last = line.line;
    app::play::Args a(line);
    a.Count(1, 4, "command [a] [b] [c]");
    for (size_t i = 0; i < a.size(); ++i) {
      a.Number(i, "a number");
      a.Int(i, "a whole number");
      a.Bool(i);
      a.OneOf(i, {"on", "off"});
      a.Finger(i);
    }
    if (a.size() >= 2) app::play::ParseDateTime(a.word(0), a.word(1));
  }
}
