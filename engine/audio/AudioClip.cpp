#include "engine/audio/AudioClip.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace eng {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kRate = AudioClip::kSampleRate;

size_t Frames(double seconds) { return static_cast<size_t>(seconds * kRate + 0.5); }

double NoteHz(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// sin(k * step) for k = 0, 1, 2, ... by turning a unit vector: a start-up synthesizes seconds of
// music, and one sine call per partial and sample was most of its time.
class Sine {
 public:
  explicit Sine(double step) : sinStep_(std::sin(step)), cosStep_(std::cos(step)) {}
  double Next() {
    const double v = s_;
    const double s = s_ * cosStep_ + c_ * sinStep_;
    c_ = c_ * cosStep_ - s_ * sinStep_;
    s_ = s;
    return v;
  }

 private:
  double sinStep_, cosStep_, s_ = 0, c_ = 1;
};

// Adds a note: partials (amplitude per harmonic) under an envelope, starting at `start` s.
// The release ends it at exactly start + length, so nothing spills over a loop point.
void AddNote(std::vector<float>& out, double start, double length, double hz, double amp,
             std::initializer_list<double> partials, double attack, double decayTau) {
  const size_t first = Frames(start);
  const size_t n = Frames(length);
  const double release = std::min(0.05, length / 4);
  std::vector<std::pair<double, Sine>> tones;
  int h = 1;
  for (double p : partials) tones.emplace_back(p, Sine(2 * kPi * hz * h++ / kRate));
  // The decay after the attack, stepped by one factor a sample.
  const double perSample = decayTau > 0 ? std::exp(-1.0 / (kRate * decayTau)) : 1;
  double decay = -1;
  for (size_t i = 0; i < n && first + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    double env = t < attack ? t / attack : 1.0;
    if (decayTau > 0 && t >= attack)
      decay = decay < 0 ? std::exp(-(t - attack) / decayTau) : decay * perSample;
    if (decay >= 0) env *= decay;
    const double left = length - t;
    if (left < release) env *= left / release;
    double v = 0;
    for (auto& [p, tone] : tones) v += p * tone.Next();
    out[first + i] += static_cast<float>(amp * env * v);
  }
}

// A soft-edged swelling chord tone for the music: sin^2 window over its whole slot.
void AddPad(std::vector<float>& out, double start, double length, double hz, double amp) {
  const size_t first = Frames(start);
  const size_t n = Frames(length);
  Sine window(kPi / (length * kRate)), tone(2 * kPi * hz / kRate), octave(4 * kPi * hz / kRate);
  for (size_t i = 0; i < n && first + i < out.size(); ++i) {
    const double w = window.Next();
    const double v = tone.Next() + 0.2 * octave.Next();
    out[first + i] += static_cast<float>(amp * w * w * v);
  }
}

void AddNoiseBurst(std::vector<float>& out, double amp, double tau) {
  uint32_t seed = 0x2545F491u;  // fixed, so every run sounds the same
  for (size_t i = 0; i < out.size(); ++i) {
    seed = seed * 1664525u + 1013904223u;
    const double noise = static_cast<double>(seed >> 8) / (1u << 24) * 2 - 1;
    const double t = static_cast<double>(i) / kRate;
    out[i] += static_cast<float>(amp * noise * std::exp(-t / tau));
  }
}

void Normalize(std::vector<float>& s, float peak) {
  float m = 0;
  for (float v : s) m = std::max(m, std::fabs(v));
  if (m <= 0) return;
  const float k = peak / m;
  for (float& v : s) v *= k;
}

std::vector<float> Click() {
  std::vector<float> s(Frames(0.03));
  AddNoiseBurst(s, 0.5, 0.003);
  AddNote(s, 0, 0.03, 1800, 0.6, {1.0, 0.3}, 0.001, 0.006);
  Normalize(s, 0.6f);
  return s;
}

std::vector<float> Right() {
  // A rising fifth on a bell-like tone: E5 then B5.
  std::vector<float> s(Frames(0.55));
  AddNote(s, 0.00, 0.20, NoteHz(7), 0.5, {1.0, 0.35, 0.1}, 0.005, 0.12);
  AddNote(s, 0.12, 0.43, NoteHz(14), 0.6, {1.0, 0.35, 0.1}, 0.005, 0.18);
  Normalize(s, 0.7f);
  return s;
}

std::vector<float> Wrong() {
  // Two low, reedy notes falling a semitone and a half: odd partials only.
  std::vector<float> s(Frames(0.45));
  AddNote(s, 0.00, 0.20, NoteHz(-24 + 2), 0.5, {1.0, 0, 0.33, 0, 0.2}, 0.01, 0.3);
  AddNote(s, 0.20, 0.25, NoteHz(-24 - 1), 0.5, {1.0, 0, 0.33, 0, 0.2}, 0.01, 0.2);
  Normalize(s, 0.7f);
  return s;
}

std::vector<float> Win() {
  // C major arpeggio up to the octave, the last note left to ring.
  std::vector<float> s(Frames(1.4));
  const int notes[] = {3, 7, 10, 15};  // C5 E5 G5 C6
  for (int i = 0; i < 4; ++i) {
    const double start = 0.12 * i;
    const double len = i == 3 ? 1.4 - start : 0.5;
    AddNote(s, start, len, NoteHz(notes[i]), 0.45, {1.0, 0.4, 0.15}, 0.004, i == 3 ? 0.35 : 0.15);
  }
  Normalize(s, 0.75f);
  return s;
}

std::vector<float> Coins() {
  std::vector<float> s(Frames(0.45));
  AddNote(s, 0.00, 0.08, NoteHz(14), 0.5, {1.0, 0.2}, 0.002, 0.05);   // B5
  AddNote(s, 0.07, 0.38, NoteHz(19), 0.6, {1.0, 0.25}, 0.002, 0.12);  // E6
  Normalize(s, 0.65f);
  return s;
}

std::vector<float> Music() {
  // Eight seconds, four chords of two seconds (C, Am, F, G); every note ends inside its slot,
  // so the loop joins without a seam.
  constexpr double kSlot = 2.0;
  std::vector<float> s(Frames(4 * kSlot));
  const int chords[4][3] = {{-9, -5, -2}, {-12, -9, -5}, {-16, -12, -9}, {-14, -10, -7}};
  const int melody[4][4] = {{3, 7, 10, 7}, {0, 3, 7, 3}, {-4, 0, 3, 0}, {-2, 2, 5, 2}};
  for (int c = 0; c < 4; ++c) {
    for (int n : chords[c]) AddPad(s, c * kSlot, kSlot, NoteHz(n), 0.12);
    for (int k = 0; k < 4; ++k)
      AddNote(s, c * kSlot + k * 0.5, 0.5, NoteHz(melody[c][k]), 0.18, {1.0, 0.25}, 0.01, 0.15);
  }
  Normalize(s, 0.45f);
  return s;
}

struct Recipe {
  const char* name;
  std::vector<float> (*make)();
};
constexpr Recipe kRecipes[] = {{"click", Click}, {"right", Right}, {"wrong", Wrong},
                               {"win", Win},     {"coins", Coins}, {"music", Music}};

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      sampleRate_(sampleRate > 0 ? sampleRate : kSampleRate) {}

float AudioClip::Peak() const {
  float m = 0;
  for (float v : samples_) m = std::max(m, std::fabs(v));
  return m;
}

float AudioClip::Rms() const {
  if (samples_.empty()) return 0;
  double sum = 0;
  for (float v : samples_) sum += static_cast<double>(v) * v;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(samples_.size())));
}

const std::vector<std::string>& AudioClip::BuiltInNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (const auto& r : kRecipes) v.push_back(r.name);
    return v;
  }();
  return names;
}

std::shared_ptr<AudioClip> AudioClip::Synthesize(std::string_view name) {
  for (const auto& r : kRecipes)
    if (name == r.name) return std::make_shared<AudioClip>(r.name, r.make());
  return nullptr;
}

std::shared_ptr<const AudioClip> AudioClip::Named(std::string_view name) {
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> cache;
  static std::set<std::string, std::less<>> reported;
  std::unique_lock<std::mutex> lock(mutex);
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  std::shared_ptr<const AudioClip> clip = Synthesize(name);
  if (clip) {
    cache.emplace(std::string(name), clip);
    return clip;
  }
  const bool first = reported.emplace(name).second;
  lock.unlock();
  if (first) Debug::LogWarning("Audio: no clip named \"" + std::string(name) + "\"");
  return nullptr;
}

}  // namespace eng
