#pragma once
// Helpers shared by unit tests: log capture and a scratch folder per test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace qvtest {

// Collects log lines while alive and keeps them off stderr.
class LogCapture {
 public:
  LogCapture() {
    id_ = eng::Debug::AddSink([this](eng::LogLevel level, std::string_view text) {
      lines.push_back({level, std::string(text)});
    });
    eng::Debug::SetQuiet(true);
  }
  ~LogCapture() {
    eng::Debug::RemoveSink(id_);
    eng::Debug::SetQuiet(false);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Lines of `level` that contain every one of `parts`.
  int Count(eng::LogLevel level, std::initializer_list<std::string_view> parts = {}) const {
    int n = 0;
    for (auto& l : lines) {
      if (l.level != level) continue;
      bool all = true;
      for (auto p : parts) all = all && l.text.find(p) != std::string::npos;
      n += all;
    }
    return n;
  }

  struct Line {
    eng::LogLevel level;
    std::string text;
  };
  std::vector<Line> lines;

 private:
  int id_;
};

// A fresh, empty folder named after the running test, removed afterwards.
class ScratchDir {
 public:
  ScratchDir() {
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "qv_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
                       std::to_string(::getpid());
    for (char& c : name)
      if (c == '/') c = '_';  // parameterised test names
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  std::string File(std::string_view name) const { return (path_ / name).string(); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace qvtest
