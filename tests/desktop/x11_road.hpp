#pragma once
// What the road tests that drive the release editor share: a display of the test's own,
// the editor started on it in a profile of the test's own, real pointer and key events
// (xdotool), and the screen read back from its pixels.
//
// Places are those of the editor's window at the top left of an empty 1600 x 1000 screen
// without a window manager: each test starts an Xvfb of its own, so no other test's
// windows lie under its pointer. Pages draw with the fonts of the tests' fontconfig (CTest
// sets FONTCONFIG_FILE), those of a fresh machine.
//
// What a test reads from the screen is a region's dominant colour or a button's body,
// never single pixels, which a letter of a label may cross; and it polls for what it
// waits for rather than sleeping.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "started_program.hpp"
// After GoogleTest: X11's macros (None, Bool) would break its headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace korvel::road_test {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

inline std::string read_text(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Rgb {
  int r = 0, g = 0, b = 0;
};

// A rectangle of the screen.
struct Box {
  int x = 0, y = 0, width = 0, height = 0;
  int centre_x() const { return x + width / 2; }
  int centre_y() const { return y + height / 2; }
};

class Screen {
 public:
  // A window that goes while it is read (a program ending, a dialog closing) would end the
  // test through Xlib's default handler, which exits; such a read finds nothing instead.
  Screen() : display_(XOpenDisplay(nullptr)) { XSetErrorHandler([](Display*, XErrorEvent*) { return 0; }); }
  ~Screen() {
    if (display_) XCloseDisplay(display_);
  }
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;
  explicit operator bool() const { return display_ != nullptr; }

  std::vector<Rgb> pixels(Box box) const {
    std::vector<Rgb> out;
    XImage* image =
        XGetImage(display_, DefaultRootWindow(display_), box.x, box.y, unsigned(box.width), unsigned(box.height),
                  AllPlanes, ZPixmap);
    if (!image) return out;
    out.reserve(std::size_t(box.width) * std::size_t(box.height));
    for (int row = 0; row < box.height; ++row)
      for (int column = 0; column < box.width; ++column) {
        const unsigned long p = XGetPixel(image, column, row);
        out.push_back({int((p >> 16) & 0xff), int((p >> 8) & 0xff), int(p & 0xff)});
      }
    XDestroyImage(image);
    return out;
  }

  // The shown top-level window whose name is `name` (of that width, when given); 0 when none.
  Window find(const std::string& name, int width = 0) const {
    Window root = DefaultRootWindow(display_), parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(display_, root, &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
      char* title = nullptr;
      XWindowAttributes attributes{};
      if (XFetchName(display_, children[i], &title) && title && name == title &&
          XGetWindowAttributes(display_, children[i], &attributes) && attributes.map_state == IsViewable &&
          (width == 0 || attributes.width == width))
        found = children[i];
      if (title) XFree(title);
    }
    if (children) XFree(children);
    return found;
  }

  // What a window manager sends for the window's close button.
  void ask_to_close(Window window) const {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &event);
    XFlush(display_);
  }

 private:
  Display* display_;
};

using Colour = std::function<bool(Rgb)>;

inline bool is_accent(Rgb c) { return c.r > 120 && c.g < 90 && c.b < 110; }  // the editor's red buttons
inline bool is_light(Rgb c) { return c.r > 230 && c.g > 230 && c.b > 230; }

inline double share(const std::vector<Rgb>& pixels, const Colour& test) {
  if (pixels.empty()) return 0;
  std::size_t count = 0;
  for (const Rgb& c : pixels) count += test(c);
  return double(count) / double(pixels.size());
}

// The region holds mostly the accent colour (a title bar, a button's body around its label).
inline bool mostly_accent(const Screen& screen, Box box) { return share(screen.pixels(box), is_accent) > 0.8; }

// The button of that colour inside `area`: the bounds of its pixels there, when they form a
// button-sized body that is mostly that colour (its light label takes only a part of it).
inline std::optional<Box> coloured_button(const Screen& screen, Box area, const Colour& colour) {
  const auto pixels = screen.pixels(area);
  if (pixels.empty()) return std::nullopt;
  int left = area.width, top = area.height, right = -1, bottom = -1;
  for (int row = 0; row < area.height; ++row)
    for (int column = 0; column < area.width; ++column)
      if (colour(pixels[std::size_t(row) * std::size_t(area.width) + std::size_t(column)])) {
        left = std::min(left, column), right = std::max(right, column);
        top = std::min(top, row), bottom = std::max(bottom, row);
      }
  if (right - left < 24 || bottom - top < 14) return std::nullopt;
  const Box found{area.x + left, area.y + top, right - left + 1, bottom - top + 1};
  if (share(screen.pixels(found), colour) < 0.6) return std::nullopt;
  return found;
}
inline std::optional<Box> accent_button(const Screen& screen, Box area) {
  return coloured_button(screen, area, is_accent);
}

// Polls until `done`: a loaded machine takes 30 s and more to show the hub, and a poll that
// passes returns at once, so only a failing road waits this long. A road that must answer
// what it sees at once polls more often than every tenth of a second.
inline bool wait_until(const std::function<bool()>& done, std::chrono::milliseconds limit = 60s,
                       std::chrono::milliseconds every = 100ms) {
  const auto deadline = Clock::now() + limit;
  while (Clock::now() < deadline) {
    if (done()) return true;
    std::this_thread::sleep_for(every);
  }
  return done();
}

// `held` stays true over the whole of `span`, read again and again: a repaint that comes
// late, or only for a moment, is seen.
inline bool holds_for(const std::function<bool()>& held, std::chrono::milliseconds span) {
  const auto end = Clock::now() + span;
  while (Clock::now() < end) {
    if (!held()) return false;
    std::this_thread::sleep_for(100ms);
  }
  return held();
}

inline bool same_pixels(const std::vector<Rgb>& a, const std::vector<Rgb>& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](Rgb p, Rgb q) {
           return p.r == q.r && p.g == q.g && p.b == q.b;
         });
}

// Waits until the region stays the same for a moment: whatever was drawing there is done.
inline bool wait_until_still(const Screen& screen, Box box) {
  auto last = screen.pixels(box);
  return wait_until([&] {
    std::this_thread::sleep_for(250ms);
    auto now = screen.pixels(box);
    const bool settled = same_pixels(now, last);
    last = std::move(now);
    return settled;
  });
}

// Waits until the region differs from `before` and then stays the same for a moment: the
// page has answered an input and finished drawing what it answered with.
inline bool wait_for_change(const Screen& screen, Box box, const std::vector<Rgb>& before) {
  if (!wait_until([&] { return !same_pixels(screen.pixels(box), before); })) return false;
  return wait_until_still(screen, box);
}

inline void xdotool(const std::string& arguments) {
  const std::string command = "xdotool " + arguments;
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}
inline void click(int x, int y, int times = 1) {
  xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y) + " click --repeat " + std::to_string(times) +
          " --delay 80 1");
}
inline void click(Box box) { click(box.centre_x(), box.centre_y()); }
inline void type(const std::string& text) { xdotool("type --delay 15 '" + text + "'"); }

// A project made from the hub: the template card at (card_x, card_y), `name` typed into the
// New Project dialog's field, and `folder` typed into the folder dialog its Enter opens. Call
// it under ASSERT_NO_FATAL_FAILURE: a step that does not come stops the road there.
inline void create_project_through_dialogs(const Screen& screen, int card_x, int card_y, const std::string& name,
                                           const fs::path& folder) {
  click(card_x, card_y);
  ASSERT_TRUE(wait_until([&] { return accent_button(screen, {600, 400, 210, 70}).has_value(); }))
      << "no New Project dialog";
  xdotool("key ctrl+a");
  type(name);
  xdotool("key Return");
  Window folder_dialog = 0;
  ASSERT_TRUE(wait_until([&] { return (folder_dialog = screen.find("Choose the folder to create the project in")); }));
  xdotool("windowfocus --sync " + std::to_string(folder_dialog));
  type(folder.string() + "/");
  xdotool("key Return");
}

// The scene inspector of a Basic Template project's frame, where the scene window shows it.
inline constexpr Box kSceneInspector{926, 75, 270, 380};
// The name field of the scene's first variable in that inspector.
inline constexpr Box kSceneVariableName{940, 393, 215, 22};

// A text field drawn with the focus: its border takes the accent colour.
inline bool shows_focus(const Screen& screen, Box field) { return share(screen.pixels(field), is_accent) > 0.05; }

// A press on a field, and the field seen with the focus: the web view sends pointer and key
// events down separate queues, so keys typed before a loaded page has taken the press in
// would go where the focus was before it. A scene window refuses presses while its scene
// still comes in, which can go on after its inspector is drawn: the field is
// pressed again until it shows the focus.
inline void focus_field(const Screen& screen, Box field) {
  bool focused = false;
  for (int attempt = 0; attempt < 20 && !focused; ++attempt) {
    click(field);
    focused = wait_until([&] { return shows_focus(screen, field); }, 3s);
  }
  ASSERT_TRUE(focused) << "the field did not take the focus";
}

// In a Basic Template project's frame: the scenes folder opened in the file browser, the
// scene Game opened from its tile (whose icon is drawn in the accent colour), and a scene
// variable named `variable` added and typed in its inspector. `inspector_before` receives
// what the inspector area showed before the scene opened. Call it under
// ASSERT_NO_FATAL_FAILURE.
inline void open_game_scene_and_add_variable(const Screen& screen, const std::string& variable,
                                             std::vector<Rgb>* inspector_before = nullptr) {
  const Box first_tile_icon{228, 548, 56, 52};
  click(651, 576, 2);
  ASSERT_TRUE(wait_until([&] { return share(screen.pixels(first_tile_icon), is_accent) > 0.05; }))
      << "the scenes folder did not open";
  const auto before_scene = screen.pixels(kSceneInspector);
  if (inspector_before) *inspector_before = before_scene;
  click(255, 576, 2);
  ASSERT_TRUE(wait_until([&] { return mostly_accent(screen, {300, 46, 480, 20}); })) << "no scene window";
  ASSERT_TRUE(wait_for_change(screen, kSceneInspector, before_scene)) << "no scene inspector";
  const Box variables{932, 384, 260, 36};
  const auto before_variable = screen.pixels(variables);
  // A scene still being read in takes no edit, and its inspector is drawn before the reading
  // ends (what changes as it ends can pass for the new variable): + Add Variable is pressed
  // again until the variable's name field takes the focus.
  bool focused = false;
  for (int attempt = 0; attempt < 20 && !focused; ++attempt) {
    click(1060, 396);
    if (!wait_until([&] { return !same_pixels(screen.pixels(variables), before_variable); }, 3s)) continue;
    wait_until_still(screen, variables);
    click(kSceneVariableName);
    focused = wait_until([&] { return shows_focus(screen, kSceneVariableName); }, 3s);
  }
  ASSERT_TRUE(focused) << "no new variable whose name field takes the focus";
  type(variable);
}

// A road on a display of its own, with the release editor started in a profile of its own:
// HOME and the XDG folders are folders of the test's work folder, made before each road.
class X11Road : public ::testing::Test {
 protected:
  // `name` names the work folder; `folders` are made in it ("home", "data", "cache",
  // "config" and "tmp" must be among them or under them).
  X11Road(std::string name, std::vector<std::string> folders)
      : name_(std::move(name)), folders_(std::move(folders)) {}

  void SetUp() override {
    // A program the road needs is installed by scripts/setup; without it the road fails, naming it.
    for (const char* program : {"xdotool", "Xvfb"})
      ASSERT_EQ(std::system(("command -v " + std::string(program) + " >/dev/null").c_str()), 0)
          << "needs " << program << " (scripts/setup installs it)";
    start_display();
    if (HasFatalFailure()) return;
    work_ = fs::temp_directory_path() / (name_ + "-" + std::to_string(getpid()));
    fs::remove_all(work_);
    for (const std::string& folder : folders_) fs::create_directories(work_ / folder);
  }
  void TearDown() override {
    kill_group(pid_);
    if (xvfb_ > 0) {
      kill(xvfb_, SIGKILL);
      waitpid(xvfb_, nullptr, 0);
    }
    if (!work_.empty()) fs::remove_all(work_);
  }

  // What the editor's process sets up for itself besides its folders, run in it just before
  // it starts the editor.
  virtual void before_start() {}

  // The release editor, its error output in the work folder's "stderr.txt".
  void start() {
    std::vector<std::string> environment;
    for (const auto& [name, folder] : std::vector<std::pair<const char*, const char*>>{
             {"HOME", "home"}, {"XDG_DATA_HOME", "data"}, {"XDG_CACHE_HOME", "cache"},
             {"XDG_CONFIG_HOME", "config"}, {"TMPDIR", "tmp"}})
      environment.push_back(std::string(name) + "=" + (work_ / folder).string());
    pid_ = start_program(KORVEL_RELEASE, environment, work_ / "stderr.txt", [this] { before_start(); });
  }
  bool running() const { return waitpid(pid_, nullptr, WNOHANG) == 0; }
  // The editor's exit status; -1 when it is still running after `limit`, -2 when a signal ended it.
  int wait_for_exit(std::chrono::seconds limit = 60s) {
    const int status = wait_for_program(pid_, limit);
    if (status != -1) pid_ = -1;
    return status;
  }

  fs::path work_;

 private:
  // An Xvfb of its own; it writes its display number to the pipe once it is ready.
  void start_display() {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    xvfb_ = fork();
    if (xvfb_ == 0) {
      close(ready[0]);
      if (!freopen("/dev/null", "w", stderr)) _exit(126);
      const std::string fd = std::to_string(ready[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1000x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(ready[1]);
    std::string number;
    char c = 0;
    while (read(ready[0], &c, 1) == 1 && c != '\n') number.push_back(c);
    close(ready[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    setenv("DISPLAY", (":" + number).c_str(), 1);
  }

  std::string name_;
  std::vector<std::string> folders_;
  pid_t pid_ = -1;
  pid_t xvfb_ = -1;
};

}  // namespace korvel::road_test
