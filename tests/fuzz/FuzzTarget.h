#pragma once
// A fuzz target is one function of the input bytes. Built with -DQV_FUZZ_ENTRY it is the
// libFuzzer entry of its own program; otherwise it registers itself, and the unit tests run it
// once over its corpus (tests/fuzz/seeds and tests/fuzz/corpus/NAME/), so every target keeps
// compiling and every past crash input is played again.
//
//   QV_FUZZ_TARGET(csv) { eng::ParseCsv(input); }
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace qvfuzz {

using Body = void (*)(std::string_view input);

struct Target {
  const char* name;
  Body body;
};

inline std::vector<Target>& Targets() {
  static std::vector<Target> all;
  return all;
}

struct Register {
  Register(const char* name, Body body) { Targets().push_back({name, body}); }
};

// Silences the developer log for the whole run: the parsers report every bad input there.
void QuietLog();

// A broken promise of the code under test: printed and aborted, so the fuzzer keeps the input.
[[noreturn]] inline void Broken(const char* what, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", file, line, what);
  std::abort();
}

}  // namespace qvfuzz

#define QV_FUZZ_CHECK(cond) ((cond) ? (void)0 : ::qvfuzz::Broken(#cond, __FILE__, __LINE__))

#ifdef QV_FUZZ_ENTRY
#define QV_FUZZ_TARGET(name)                                                      \
  static void FuzzBody_##name(std::string_view input);                            \
  extern "C" int LLVMFuzzerInitialize(int*, char***) {                            \
    ::qvfuzz::QuietLog();                                                         \
    return 0;                                                                     \
  }                                                                               \
  extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {       \
    FuzzBody_##name(std::string_view(reinterpret_cast<const char*>(data), size)); \
    return 0;                                                                     \
  }                                                                               \
  static void FuzzBody_##name(std::string_view input)
#else
#define QV_FUZZ_TARGET(name)                                                    \
  static void FuzzBody_##name(std::string_view input);                          \
  static const ::qvfuzz::Register kFuzzRegister_##name(#name, FuzzBody_##name); \
  static void FuzzBody_##name(std::string_view input)
#endif
