// The real window: opened under a virtual display we start ourselves, and refused without one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "FrontendSupport.h"
#include "TestSupport.h"
#include "app/desktop/Window.h"
#include "engine/render/Renderer.h"

// These tests run the game's command line and judge it by exit status and printed text: 0 for a
// good run, 1 for a level that does not exist, 2 for bad options. Where a window is needed,
// VirtualDisplay starts a display server, learns its number through a pipe, and the test passes
// that number on in DISPLAY. The last test starts nothing and checks the letterbox arithmetic as a
// round trip.
extern char** environ;

namespace {

// Xvfb on a display number it picks itself (-displayfd), stopped by its pid when done.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    std::string xvfb;
    // The loop does not stop at a match, so the last folder that has the program wins.
    for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"})
      if (::access((std::string(dir) + "/Xvfb").c_str(), X_OK) == 0)
        xvfb = std::string(dir) + "/Xvfb";
    if (xvfb.empty()) return;
    // From here on a failure leaves display_ empty while found_ is true. The test skips when the
    // program is missing but fails when it is there and does not start.
    found_ = true;
    int fds[2];
    if (::pipe(fds) != 0) return;
    std::string fd = std::to_string(fds[1]);
    std::vector<std::string> args{xvfb, "-displayfd",  fd,          "-screen",
                                  "0",  "800x1000x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    // These pointers lead into the strings of args, which must stay unchanged until the spawn. The
    // list has to end with a null pointer.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // File actions run in the child: it drops its copy of the read end and keeps the write end,
    // whose number it was given as text.
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // posix_spawn returns its error instead of setting errno. Setting pid_ to 0 makes the read
    // loop and the destructor do nothing.
    if (posix_spawn(&pid_, xvfb.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    // Xvfb writes the display number once it accepts clients; EOF means it failed to start.
    std::string number;
    // The parent's own write end is closed by now. Left open, it would keep read waiting forever
    // after a failed start, since end of file would not come. A line of "99" gives the display
    // ":99".
    char c;
    while (pid_ && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  ~VirtualDisplay() {
    // The guard matters because kill with pid 0 would signal the test's own process group. Waiting
    // afterwards reaps the child.
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  bool installed() const { return found_; }
  const std::string& display() const { return display_; }

 private:
  bool found_ = false;
  pid_t pid_ = 0;
  std::string display_;
};

}  // namespace

TEST(Window, OpensDrawsAFewFramesAndClosesUnderAVirtualDisplay) {
  // This must live as long as the runs below, since its destructor stops the display.
  VirtualDisplay x;
  if (!x.installed()) GTEST_SKIP() << "Xvfb is not installed";
  ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
  qvtest::ScratchDir dir;
  std::string out;
  // The dummy audio driver lets the game run on a machine without a sound device.
  int status = qvtest::RunQuorvel("--data-dir '" + dir.path().string() + "' --frames 6", &out,
                                  "DISPLAY=" + x.display() + " SDL_AUDIODRIVER=dummy");
  EXPECT_EQ(status, 0) << out;
  EXPECT_TRUE(std::filesystem::exists(dir.File("preferences.db")))
      << "the game ran on the data dir";
  // The same through the command's own name.
  EXPECT_EQ(qvtest::RunQuorvel("window --data-dir '" + dir.path().string() + "' --frames 2", &out,
                               "DISPLAY=" + x.display() + " SDL_AUDIODRIVER=dummy"),
            0)
      << out;
  // Straight into a level, watched; one the catalogue does not have is named.
  EXPECT_EQ(qvtest::RunQuorvel("window --level 5 --watch --language Arabic --frames 3", &out,
                               "DISPLAY=" + x.display() + " SDL_AUDIODRIVER=dummy"),
            0)
      << out;
  EXPECT_EQ(qvtest::RunQuorvel("window --level 99999 --frames 2", &out,
                               "DISPLAY=" + x.display() + " SDL_AUDIODRIVER=dummy"),
            1);
  EXPECT_NE(out.find("level 99999 is not in the game's catalogue"), std::string::npos) << out;

  // Recording from the start: the file holds the set-up, and the runner plays it.
  std::string file = dir.File("rec.play");
  EXPECT_EQ(qvtest::RunQuorvel("window --level 9 --record '" + file + "' --frames 3", &out,
                               "DISPLAY=" + x.display() + " SDL_AUDIODRIVER=dummy"),
            0)
      << out;
  EXPECT_NE(out.find("recording written to " + file), std::string::npos) << out;
  // The replay is given no display or audio settings, unlike the recording.
  EXPECT_EQ(qvtest::RunQuorvel("play '" + file + "'", &out), 0) << out;
  EXPECT_NE(out.find("PASS"), std::string::npos) << out;
}

TEST(Window, WithoutADisplayExplainsTheVirtualDisplay) {
  qvtest::ScratchDir dir;
  std::string out;
  // Both variables are unset so that a desktop session on the test machine cannot supply a window.
  int status = qvtest::RunQuorvel("--data-dir '" + dir.path().string() + "'", &out,
                                  "-u DISPLAY -u WAYLAND_DISPLAY");
  EXPECT_NE(status, 0);
  EXPECT_NE(out.find("virtual display"), std::string::npos) << out;
  EXPECT_NE(out.find("xvfb-run"), std::string::npos) << out;
}

TEST(Window, BadOptionsAreNamed) {
  struct Case {
    const char* args;
    const char* says;
  } cases[] = {
      {"window --frames none", "--frames 'none': expected a whole number above 0"},
      {"window --frames 0", "expected a whole number above 0"},
      {"window --data-dir", "--data-dir needs a folder"},
      {"window --fullscreen", "unknown option '--fullscreen'"},
      {"window --record", "--record needs a file to write (FILE.play)"},
      {"window --record out.txt", "--record 'out.txt': expected a FILE.play"},
      {"window --record a.play --template Samples/Sample", "--record plays the game"},
  };
  for (const Case& c : cases) {
    std::string out;
    // Status 2 without any display shows that options are judged before a window is needed.
    EXPECT_EQ(qvtest::RunQuorvel(c.args, &out, "-u DISPLAY -u WAYLAND_DISPLAY"), 2) << c.args;
    EXPECT_NE(out.find(c.says), std::string::npos) << c.args << "\n" << out;
  }
}

// A click lands on the canvas point the renderer drew there, for any window shape.
TEST(Window, MouseMappingIsTheInverseOfTheDrawnLetterbox) {
  // 450 by 800 is 9:16, 1000 by 800 is wider and 600 by 1400 is narrower, so both directions of
  // misfit are covered.
  for (auto [w, h] : {std::pair{450, 800}, std::pair{1000, 800}, std::pair{600, 1400}}) {
    eng::Letterbox drawn = eng::Letterbox::For(w, h);
    const eng::Letterbox& box = drawn;
    for (eng::Vec2 canvas : {eng::Vec2{0, 0}, eng::Vec2{-360, 640}, eng::Vec2{200, -500}}) {
      eng::Vec2 px = drawn.ToPixels(canvas);
      eng::Vec2 back = box.ToCanvas(px);
      // The tolerance leaves room for float rounding on the way to pixels and back.
      EXPECT_NEAR(back.x, canvas.x, 0.01f) << w << "x" << h;
      EXPECT_NEAR(back.y, canvas.y, 0.01f) << w << "x" << h;
    }
    // The point is one pixel left of the drawn area but within it vertically, so x alone must rule
    // it out.
    EXPECT_FALSE(box.Inside({box.offsetX - 1, box.offsetY + 1}));
  }
}
