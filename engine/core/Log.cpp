/*
 * Formats a log line for stderr, subject to the two flags, then hands it to the registered sinks.
 * List, flags and id counter are shared by the whole process.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

namespace eng {
namespace {
struct SinkEntry {
  int id;
  Debug::Sink sink;
};
// A function-local static is built on first use, so a sink can be added even during static
// initialisation.
std::vector<SinkEntry>& Sinks() {
  static std::vector<SinkEntry> sinks;
  return sinks;
}
int g_nextId = 1;
bool g_verbose = false;
bool g_quiet = false;
}  // namespace

void Debug::Write(LogLevel level, std::string_view text) {
  // Quiet wins over verbose and mutes errors too; sinks still get the line.
  if (!g_quiet && (g_verbose || level != LogLevel::Info)) {
    const char* tag = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(text.size()), text.data());
  }
  // Copy: a sink may add or remove sinks.
  auto sinks = Sinks();
  for (auto& s : sinks) s.sink(level, text);
}

int Debug::AddSink(Sink sink) {
  int id = g_nextId++;
  Sinks().push_back({id, std::move(sink)});
  return id;
}

void Debug::RemoveSink(int id) {
  auto& v = Sinks();
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i].id == id) {
      v.erase(v.begin() + static_cast<long>(i));
      return;
    }
}

void Debug::SetVerbose(bool verbose) { g_verbose = verbose; }
void Debug::SetQuiet(bool quiet) { g_quiet = quiet; }

}  // namespace eng
