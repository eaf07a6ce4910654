#pragma once
// Recording a session in the window as a play script. The recorder stands between the window and
// the DesktopSession: it hands on the same fingers, keys, text and focus the window builds, and
// writes what they amount to as script commands. The game does not know it is there.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop/Window.h"
#include "engine/core/Math.h"
#include "engine/scene/Ref.h"

class BaseLevel;
namespace eng {
class InputField;
class PreferenceStore;
class World;
}  // namespace eng

namespace app {

class DesktopSession;

// One command of a recording, timed in seconds of game time since the recording began.
struct RecordedStep {
  double start = 0, end = 0;  // when the person began and finished it
  std::string line;
  int frames = 0;      // frames the play runner spends on it
  bool check = false;  // an `expect`: never placed before the frame that showed it
};

// The steps in the order they began, with `wait` lines between them so that nothing in the replay
// happens before it did in the window. A command that takes the runner longer than it took the
// person pushes what follows later by the difference.
std::vector<std::string> LayOutSteps(std::vector<RecordedStep> steps);
// A word of a script line: quoted (with \" and \\) when it is empty or would not read back alone.
std::string ScriptWord(const std::string& text);
// `wait` of a whole number of runner frames.
std::string WaitLine(int frames);
// `pref-int` / `pref-float` / `pref-string` lines for every stored value, in key order.
std::vector<std::string> PreferenceLines(eng::PreferenceStore& store);
// The script name that taps the object under `canvasPos` the way the finger there did: a name
// the play runner resolves to that object or one of its parents, whose centre hits the same
// object. Empty when there is none (write the position then).
std::string ScriptNameAt(eng::World& world, eng::Vec2 canvasPos);

class SessionRecorder : public DesktopGame, private FingerSink {
 public:
  static constexpr const char* kToggleKey = "F2";
  static constexpr const char* kShotKey = "F3";
  static constexpr float kTapSlop = 12;        // canvas units a tap may wander
  static constexpr double kHoldSeconds = 0.5;  // a still press held longer is press ... release

  // Writes to `path`; recordings started again later go to PATH-2.play, PATH-3.play, ...
  SessionRecorder(DesktopSession& game, std::string path);
  ~SessionRecorder() override;

  // The preference lines for the first recording when it covers the session from its launch
  // (taken before launch); without them a recording starts from the values stored when it starts.
  void SetLaunchPreferences(std::vector<std::string> lines) { launchPrefs_ = std::move(lines); }
  // Begins a recording with the set-up lines that start a replay the same way. A recording that
  // begins in a level starts that level over, in the window too, since its inner state cannot be
  // written down. False, with the reason, when the file cannot be written.
  bool Start(std::string* error = nullptr);
  void Stop();
  bool recording() const { return recording_; }
  // The file being written (or last written).
  const std::string& file() const { return file_; }
  // The script as it stands.
  std::string Text() const;

  // DesktopGame: everything goes on to the session.
  FingerSink& fingers() override { return *this; }
  void Key(const std::string& name, bool down) override;
  void TextTyped(const std::string& utf8) override;
  void Focus(bool focused) override;
  void Step(float dt) override;
  bool PrepareFrame(const eng::Letterbox& box) override;
  void Draw(SDL_Renderer* renderer, const eng::Letterbox& box) override;
  int TakeVibration() override;
  bool QuitRequested() override;
  bool TextFocused() override;
  void DrawHelp(SDL_Renderer* renderer, const eng::Letterbox& box) override;
  void ReleaseRenderer(SDL_Renderer* renderer) override;

 private:
  void FingerDown(int id, eng::Vec2 canvasPos) override;
  void FingerMove(int id, eng::Vec2 canvasPos) override;
  void FingerUp(int id, eng::Vec2 canvasPos) override;
  void SetAcceleration(eng::Vec3 g) override;

  eng::World& world();
  void Add(RecordedStep step);
  void Write();
  std::string NameAt(eng::Vec2 p);
  void EndMouse(eng::Vec2 p);
  void EndPinch();
  void WatchField();
  void WatchAnswers();
  void ForgetGestures();

  DesktopSession& game_;
  std::string path_, file_;
  int recordings_ = 0;
  bool recording_ = false;
  std::optional<std::vector<std::string>> launchPrefs_;
  std::vector<std::string> setup_;
  std::vector<RecordedStep> steps_;
  double now_ = 0;  // game time since the recording began

  struct Press {
    double start = 0;
    eng::Vec2 from;
    std::string name;
    eng::Vec2 centre;  // of the named object
    float far = 0;     // furthest it got from `from`
    std::vector<std::pair<double, eng::Vec2>> path;
  };
  std::optional<Press> mouse_;
  bool mouseOnAd_ = false;  // the desktop's ad card is not in a replay: its taps are left out
  struct Pinch {
    double start = 0;
    eng::Vec2 centre, a, b;
    std::string name;
  };
  std::optional<Pinch> pinch_;
  std::map<std::string, double> keys_;  // keys down, since when

  eng::Vec3 reading_{0, -1, 0}, written_{0, -1, 0};
  std::optional<double> tiltSince_;
  bool shaking_ = false;

  bool inField_ = false;            // an input field has been focused since the last check
  bool submittedByReturn_ = false;  // the edit in progress ended with Return
  eng::Ref<eng::InputField> field_;
  std::string fieldName_, fieldText_, fieldStartText_;
  double fieldSince_ = 0;

  eng::Ref<BaseLevel> level_;
  int wrongSeen_ = 0;
  bool completedSeen_ = false;
  int shots_ = 0;
};

}  // namespace app
