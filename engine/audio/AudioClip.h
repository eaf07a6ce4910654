#pragma once
// A mono sound in memory. The game's sounds are made here in code, not loaded: "click",
// "right", "wrong", "win", "coins" and "music" (a calm loop that joins without a click).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;

  AudioClip(std::string name, std::vector<float> samples, int sampleRate = kSampleRate);

  const std::string& name() const { return name_; }
  const std::vector<float>& samples() const { return samples_; }
  int sampleRate() const { return sampleRate_; }
  size_t frames() const { return samples_.size(); }
  double length() const { return static_cast<double>(samples_.size()) / sampleRate_; }
  float Peak() const;
  float Rms() const;

  // A built-in clip, made on first use and shared afterwards; nullptr (reported once per name)
  // for a name that is not built in.
  static std::shared_ptr<const AudioClip> Named(std::string_view name);
  static const std::vector<std::string>& BuiltInNames();
  // A fresh synthesis of a built-in clip, nullptr for an unknown name.
  static std::shared_ptr<AudioClip> Synthesize(std::string_view name);

 private:
  std::string name_;
  std::vector<float> samples_;
  int sampleRate_;
};

}  // namespace eng
