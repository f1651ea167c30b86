// The release editor's own windows as an author meets them, driven with real pointer and
// key events (xdotool) on a display of the test's own, read back from its pixels: the
// theme remembered from the last run, where the build's "Download ZIP" lands, and what
// the editor's close takes with it. No test hook in the program.
//
// Places are those of the editor's window at the top left of an empty 1600 x 1000
// screen without a window manager.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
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

bool is_accent(Rgb c) { return c.r > 120 && c.g < 90 && c.b < 110; }  // the editor's red buttons
// The Play button's softer red, in either theme.
bool is_reddish(Rgb c) { return c.r > 120 && c.r - c.g > 60 && c.r - c.b > 40; }
bool is_light(Rgb c) { return c.r > 230 && c.g > 230 && c.b > 230; }

class Screen {
 public:
  Screen() : display_(XOpenDisplay(nullptr)) {}
  ~Screen() {
    if (display_) XCloseDisplay(display_);
  }
  explicit operator bool() const { return display_ != nullptr; }

  Rgb pixel(int x, int y) const {
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return {};
    const unsigned long p = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return {int((p >> 16) & 0xff), int((p >> 8) & 0xff), int(p & 0xff)};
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

bool wait_until(const std::function<bool()>& done, std::chrono::milliseconds limit = 15s) {
  const auto deadline = Clock::now() + limit;
  while (Clock::now() < deadline) {
    if (done()) return true;
    std::this_thread::sleep_for(100ms);
  }
  return done();
}

void xdotool(const std::string& arguments) {
  const std::string command = "xdotool " + arguments;
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}
void click(int x, int y) { xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1"); }
void type(const std::string& text) { xdotool("type --delay 15 '" + text + "'"); }

class HostRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v xdotool >/dev/null && command -v Xvfb >/dev/null") != 0)
      GTEST_SKIP() << "needs xdotool and Xvfb (scripts/setup)";
    start_display();
    work_ = fs::temp_directory_path() / ("korvel-host-road-" + std::to_string(getpid()));
    fs::remove_all(work_);
    for (const char* folder : {"home/Games", "home/Downloads", "data", "cache", "config/korvel", "tmp"})
      fs::create_directories(work_ / folder);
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

  // The editor in a fresh profile (no page settings), started from the temporary folder:
  // a dialog that fell back to the working folder would show there.
  void start() {
    pid_ = fork();
    if (pid_ == 0) {
      for (const auto& [name, folder] : std::vector<std::pair<const char*, const char*>>{
               {"HOME", "home"}, {"XDG_DATA_HOME", "data"}, {"XDG_CACHE_HOME", "cache"},
               {"XDG_CONFIG_HOME", "config"}, {"TMPDIR", "tmp"}})
        setenv(name, (work_ / folder).c_str(), 1);
      setenv("GTK_USE_PORTAL", "0", 1);
      if (chdir((work_ / "tmp").c_str()) != 0) _exit(126);
      if (!freopen((work_ / "stderr.txt").c_str(), "w", stderr)) _exit(126);
      execl(KORVEL_RELEASE, KORVEL_RELEASE, static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  int wait_for_exit(std::chrono::seconds limit = 15s) {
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

TEST_F(HostRoad, RememberedLightThemeDownloadZipInDownloadsAndTheEditorsCloseEndsThePreviewToo) {
  const fs::path theme = work_ / "config" / "korvel" / "theme";
  { std::ofstream(theme) << "light\n"; }
  Screen screen;
  ASSERT_TRUE(screen);
  start();

  // The hub, in the remembered theme from its first paint on, and it stays so: the page's
  // own default does not repaint it, nor does the host forget the theme.
  ASSERT_TRUE(wait_until([&] { return is_accent(screen.pixel(1079, 14)); }, 30s)) << read_text(work_ / "stderr.txt");
  const Window editor = screen.find("Project Korvel", 1200);
  ASSERT_NE(editor, 0u);
  EXPECT_TRUE(is_light(screen.pixel(800, 500)));
  std::this_thread::sleep_for(3s);
  EXPECT_TRUE(is_light(screen.pixel(800, 500)));
  EXPECT_EQ(read_text(theme), "light\n");

  // A project from Basic Narrative, made in a folder typed into the folder dialog.
  click(736, 265);
  ASSERT_TRUE(wait_until([&] { return is_accent(screen.pixel(733, 434)); })) << "no New Project dialog";
  xdotool("key ctrl+a");
  type("Road Game");
  xdotool("key Return");
  Window folder_dialog = 0;
  ASSERT_TRUE(wait_until([&] { return (folder_dialog = screen.find("Choose the folder to create the project in")); }));
  xdotool("windowfocus --sync " + std::to_string(folder_dialog));
  type((work_ / "home" / "Games").string() + "/");
  xdotool("key Return");
  ASSERT_TRUE(wait_until([&] { return fs::exists(work_ / "home" / "Games" / "Road Game" / "project.json") &&
                                      is_reddish(screen.pixel(1000, 12)); }))
      << "no project editor";

  // Built from the build window; its "Download ZIP" saves where the dialog starts, as
  // suggested: the Downloads folder, not the working folder.
  click(90, 18);
  std::this_thread::sleep_for(700ms);
  click(38, 394);
  ASSERT_TRUE(wait_until([&] { return is_accent(screen.pixel(337, 389)); })) << "no build window";
  click(337, 389);
  std::this_thread::sleep_for(6s);  // the build runs and its log scrolls into view
  xdotool("mousemove 600 250 click --repeat 15 4");  // back up to the build's buttons
  std::this_thread::sleep_for(700ms);
  click(459, 390);
  Window save_dialog = 0;
  ASSERT_TRUE(wait_until([&] { return (save_dialog = screen.find("Save File")); })) << "no save dialog";
  std::this_thread::sleep_for(1s);  // the chooser has loaded its folder
  xdotool("windowfocus --sync " + std::to_string(save_dialog));
  xdotool("key Return");
  const fs::path zip = work_ / "home" / "Downloads" / "Road Game_build.zip";
  EXPECT_TRUE(wait_until([&] { return fs::exists(zip) && fs::file_size(zip) > 0; })) << "the game is not in Downloads";
  EXPECT_FALSE(fs::exists(work_ / "tmp" / "Road Game_build.zip"));

  // The game in its preview window; the editor's close (nothing unsaved) takes it along
  // and the program ends.
  click(1030, 18);
  Window preview = 0;
  ASSERT_TRUE(wait_until([&] { return (preview = screen.find("Road Game")); }, 30s)) << "no preview window";
  screen.ask_to_close(editor);
  EXPECT_EQ(wait_for_exit(), 0) << read_text(work_ / "stderr.txt");
  EXPECT_EQ(screen.find("Road Game"), 0u);
  EXPECT_EQ(read_text(theme), "light\n");
}

}  // namespace
