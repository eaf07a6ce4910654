#pragma once
// RFC 4180 CSV reading: quoted fields with doubled quotes, line breaks (LF, CRLF or CR) inside
// quotes kept as they are, a leading UTF-8 byte-order mark skipped. A final line break ends the
// last record rather than starting an empty one; any other empty line is a record of one empty
// field. A stray quote inside an unquoted field is kept as text.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct CsvRecord {
  int line = 0;  // 1-based line on which the record starts
  std::vector<std::string> fields;
};

// Malformed input that was read anyway (an unclosed quote, text after a closing quote).
struct CsvProblem {
  int line = 0;
  std::string message;
};

struct CsvDocument {
  std::vector<CsvRecord> records;
  std::vector<CsvProblem> problems;
};

CsvDocument ParseCsv(std::string_view text);

}  // namespace eng
