// The release editor driven as an author drives it: real pointer and key events
// (xdotool) on the test's display, what is on screen read back from its pixels, and
// the window closed the way a window manager closes it. No test hook in the program.
//
// Places are those of the editor's window at the top left of an empty 1600 x 1000
// screen without a window manager: the test starts an Xvfb of its own, so no other
// test's windows lie under its pointer. Its page draws with the fonts of the tests'
// fontconfig (CTest sets FONTCONFIG_FILE), those of a fresh machine.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
// After GoogleTest: X11's macros (None, Bool) would break its headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

std::string read_text(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Rgb {
  int r = 0, g = 0, b = 0;
};

// A rectangle of the screen. What the test reads from the screen is a region's dominant colour
// or a button's body, never single pixels, which a letter of a label may cross.
struct Box {
  int x = 0, y = 0, width = 0, height = 0;
  int centre_x() const { return x + width / 2; }
  int centre_y() const { return y + height / 2; }
};

class Screen {
 public:
  Screen() : display_(XOpenDisplay(nullptr)) {}
  ~Screen() {
    if (display_) XCloseDisplay(display_);
  }
  explicit operator bool() const { return display_ != nullptr; }

  std::vector<Rgb> pixels(int x, int y, int width, int height) const {
    std::vector<Rgb> out;
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), x, y, width, height, AllPlanes, ZPixmap);
    if (!image) return out;
    for (int row = 0; row < height; ++row)
      for (int column = 0; column < width; ++column) {
        const unsigned long p = XGetPixel(image, column, row);
        out.push_back({int((p >> 16) & 0xff), int((p >> 8) & 0xff), int(p & 0xff)});
      }
    XDestroyImage(image);
    return out;
  }
  std::vector<Rgb> pixels(Box box) const { return pixels(box.x, box.y, box.width, box.height); }

  // The top-level window of that size whose name is `name`; 0 when there is none.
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

  // What the window manager sends for the window's close button.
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

bool is_accent(Rgb c) { return c.r > 120 && c.g < 90 && c.b < 110; }  // the editor's red buttons

double share(const std::vector<Rgb>& pixels, const std::function<bool(Rgb)>& test) {
  if (pixels.empty()) return 0;
  int count = 0;
  for (const Rgb& c : pixels) count += test(c);
  return double(count) / double(pixels.size());
}

// The region holds mostly the accent colour (a title bar, a button's body around its label).
bool mostly_accent(const Screen& screen, Box box) {
  return share(screen.pixels(box), is_accent) > 0.8;
}

// The red button inside `area`: the bounds of the accent pixels there, when they form a
// button-sized body that is mostly accent (its light label takes only a part of it).
std::optional<Box> accent_button(const Screen& screen, Box area) {
  const auto pixels = screen.pixels(area);
  if (pixels.empty()) return std::nullopt;
  int left = area.width, top = area.height, right = -1, bottom = -1;
  for (int row = 0; row < area.height; ++row)
    for (int column = 0; column < area.width; ++column)
      if (is_accent(pixels[std::size_t(row) * std::size_t(area.width) + std::size_t(column)])) {
        left = std::min(left, column), right = std::max(right, column);
        top = std::min(top, row), bottom = std::max(bottom, row);
      }
  if (right - left < 24 || bottom - top < 14) return std::nullopt;
  const Box found{area.x + left, area.y + top, right - left + 1, bottom - top + 1};
  if (share(screen.pixels(found), is_accent) < 0.6) return std::nullopt;
  return found;
}

// Polls until `done`: a loaded machine takes 30 s and more to show the hub, and a poll that
// passes returns at once, so only a failing road waits this long.
bool wait_until(const std::function<bool()>& done, std::chrono::milliseconds limit = 60s) {
  const auto deadline = Clock::now() + limit;
  while (Clock::now() < deadline) {
    if (done()) return true;
    std::this_thread::sleep_for(100ms);
  }
  return done();
}

// Waits until the region differs from `before` and then stays the same for a moment: the
// page has answered an input and finished drawing what it answered with.
bool wait_for_change(const Screen& screen, Box box, const std::vector<Rgb>& before) {
  auto same = [](const std::vector<Rgb>& a, const std::vector<Rgb>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](Rgb p, Rgb q) {
             return p.r == q.r && p.g == q.g && p.b == q.b;
           });
  };
  const auto read = [&] { return screen.pixels(box); };
  if (!wait_until([&] { return !same(read(), before); })) return false;
  auto last = read();
  return wait_until([&] {
    std::this_thread::sleep_for(250ms);
    auto now = read();
    const bool settled = same(now, last);
    last = std::move(now);
    return settled;
  });
}

void xdotool(const std::string& arguments) {
  const std::string command = "xdotool " + arguments;
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}
void click(int x, int y, int times = 1) {
  xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y) + " click --repeat " + std::to_string(times) +
          " --delay 80 1");
}
void type(const std::string& text) { xdotool("type --delay 15 '" + text + "'"); }

class RealInputRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    // A program the road needs is installed by scripts/setup; without it the road fails, naming it.
    for (const char* program : {"xdotool", "Xvfb"})
      ASSERT_EQ(std::system(("command -v " + std::string(program) + " >/dev/null").c_str()), 0)
          << "needs " << program << " (scripts/setup installs it)";
    start_display();
    work_ = fs::temp_directory_path() / ("korvel-real-input-" + std::to_string(getpid()));
    fs::remove_all(work_);
    for (const char* folder : {"home/Games", "data", "cache", "config", "tmp"}) fs::create_directories(work_ / folder);
  }
  void TearDown() override {
    for (pid_t* child : {&pid_, &xvfb_}) {
      if (*child <= 0) continue;
      kill(*child, SIGKILL);
      waitpid(*child, nullptr, 0);
    }
    if (!work_.empty()) fs::remove_all(work_);
  }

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

  void start() {
    pid_ = fork();
    if (pid_ == 0) {
      for (const auto& [name, folder] : std::vector<std::pair<const char*, const char*>>{
               {"HOME", "home"}, {"XDG_DATA_HOME", "data"}, {"XDG_CACHE_HOME", "cache"},
               {"XDG_CONFIG_HOME", "config"}, {"TMPDIR", "tmp"}})
        setenv(name, (work_ / folder).c_str(), 1);
      if (!freopen((work_ / "stderr.txt").c_str(), "w", stderr)) _exit(126);
      execl(KORVEL_RELEASE, KORVEL_RELEASE, static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  bool running() const { return waitpid(pid_, nullptr, WNOHANG) == 0; }
  int wait_for_exit(std::chrono::seconds limit = 60s) {
    int status = 0;
    const auto deadline = Clock::now() + limit;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      if (Clock::now() > deadline) return -1;
      std::this_thread::sleep_for(50ms);
    }
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
  }

  fs::path work_;
  pid_t pid_ = -1;
  pid_t xvfb_ = -1;
};

TEST_F(RealInputRoad, NewProjectEditBuildWindowAndTheCloseButtonAsksFirst) {
  Screen screen;
  ASSERT_TRUE(screen);
  start();
  // The hub, with its New Project button at the right of its top bar.
  ASSERT_TRUE(wait_until([&] { return accent_button(screen, {1065, 0, 135, 52}).has_value(); }, 180s))
      << read_text(work_ / "stderr.txt");
  const Window editor = screen.find("Project Korvel", 1200);
  ASSERT_NE(editor, 0u);

  // A project from Basic Template (its card's picture), its name typed at once into the dialog's field.
  click(1034, 228);
  std::optional<Box> create;
  ASSERT_TRUE(wait_until([&] { return (create = accent_button(screen, {600, 400, 210, 70})).has_value(); }))
      << "no New Project dialog";
  xdotool("key ctrl+a");
  type("Road Test");
  xdotool("key Return");
  Window folder_dialog = 0;
  ASSERT_TRUE(wait_until([&] { return (folder_dialog = screen.find("Choose the folder to create the project in")); }));
  xdotool("windowfocus --sync " + std::to_string(folder_dialog));
  type((work_ / "home" / "Games").string() + "/");
  xdotool("key Return");
  const fs::path project = work_ / "home" / "Games" / "Road Test";
  // The frame: Play, at the left of where the hub had its Import button.
  ASSERT_TRUE(wait_until([&] {
    return fs::exists(project / "project.json") && accent_button(screen, {900, 0, 160, 37}).has_value();
  })) << "no project editor";

  // The scene Game from the file browser (the folder scenes, then the scene's tile, whose
  // icon is drawn in the accent colour), and a scene variable typed in its inspector.
  const Box first_tile_icon{228, 548, 56, 52};
  const Box inspector{926, 75, 270, 380};
  click(651, 576, 2);
  ASSERT_TRUE(wait_until([&] {
    return share(screen.pixels(first_tile_icon), is_accent) > 0.05;
  })) << "the scenes folder did not open";
  const auto before_scene = screen.pixels(inspector);
  click(255, 576, 2);
  ASSERT_TRUE(wait_until([&] { return mostly_accent(screen, {300, 46, 480, 20}); })) << "no scene window";
  ASSERT_TRUE(wait_for_change(screen, inspector, before_scene)) << "no scene inspector";
  const Box variables{932, 384, 260, 36};
  const auto before_variable = screen.pixels(variables);
  click(1060, 396);  // + Add Variable
  ASSERT_TRUE(wait_for_change(screen, variables, before_variable)) << "no new variable";
  click(1046, 403);
  type("road_var");

  // The build window from the main menu; its target list shows its text.
  const Box menu{12, 45, 155, 400};
  const auto before_menu = screen.pixels(menu);
  click(90, 18);
  ASSERT_TRUE(wait_for_change(screen, menu, before_menu)) << "no main menu";
  click(38, 394);  // Build
  ASSERT_TRUE(wait_until([&] {
    return mostly_accent(screen, {400, 116, 380, 20}) && accent_button(screen, {270, 360, 300, 50}).has_value();
  })) << "no build window";
  {
    // The target select's text, inside its border and clear of its arrow.
    const auto box = screen.pixels({420, 336, 140, 22});
    std::map<int, int> counts;
    for (const Rgb& c : box) ++counts[(c.r << 16) | (c.g << 8) | c.b];
    const int common = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    const Rgb ground{common >> 16, (common >> 8) & 0xff, common & 0xff};
    int ink = 0;
    for (const Rgb& c : box) ink += std::abs(c.r - ground.r) + std::abs(c.g - ground.g) + std::abs(c.b - ground.b) > 96;
    // The text is the page's colour on the page's field; drawn by the toolkit's light
    // widget under the page's light text, it would all but vanish.
    EXPECT_GT(ink, 100) << "the build target's text is not legible";
  }

  // The close button with the edit unsaved: the question, Cancel keeps everything.
  const Box question{390, 340, 420, 80};
  std::optional<Box> discard;
  screen.ask_to_close(editor);
  ASSERT_TRUE(wait_until([&] { return (discard = accent_button(screen, question)).has_value(); })) << "no question on close";
  click(discard->x - 44, discard->centre_y());  // Cancel, at its left
  ASSERT_TRUE(wait_until([&] { return !accent_button(screen, question).has_value(); }));
  std::this_thread::sleep_for(500ms);  // what a quit would take, had Cancel been taken as Discard
  EXPECT_TRUE(running());
  EXPECT_EQ(screen.find("Project Korvel", 1200), editor);
  EXPECT_EQ(read_text(project / "assets" / "scenes" / "Game.kvsc").find("road_var"), std::string::npos);

  // Asked again (the edit is still there to ask about), Discard ends the editor.
  screen.ask_to_close(editor);
  ASSERT_TRUE(wait_until([&] { return (discard = accent_button(screen, question)).has_value(); }))
      << "the edit was lost after Cancel";
  click(discard->centre_x(), discard->centre_y());
  EXPECT_EQ(wait_for_exit(), 0) << read_text(work_ / "stderr.txt");
  EXPECT_EQ(read_text(project / "assets" / "scenes" / "Game.kvsc").find("road_var"), std::string::npos);
}

}  // namespace
