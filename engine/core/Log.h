#pragma once
// The developer log: lines the game writes for its makers. They never change behaviour; play
// scripts may check them ("expect log").
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

class Debug {
 public:
  static void Log(std::string_view text) { Write(LogLevel::Info, text); }
  static void LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void LogError(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  // Every line goes to each sink; the returned id removes it again.
  using Sink = std::function<void(LogLevel, std::string_view)>;
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  // Echo to stderr (on by default for warnings and errors, info only when verbose).
  static void SetVerbose(bool verbose);
  static void SetQuiet(bool quiet);
};

}  // namespace eng
