// A scene edited, saved with Ctrl+S and closed comes back clean: the release editor,
// started again in the same profile, neither holds the scene as changed nor asks about
// it on close, and the scene's file keeps the edit. The last change before each close is
// an edit undone back to the saved scene, the close sent the moment the scene shows as
// saved again: what the editor keeps of an open scene from one start to the next must be
// written at the close, not only a while after the change, or the scene comes back with
// the edit that was undone.
//
// So that only the close can write what the undo left, the edit is first seen kept in the
// profile's web storage, and the press that takes the focus out of the field is held from
// before the undo until the program has ended: the editor keeps nothing while a pointer is
// held down, however long after the change. A web view that goes with its window still
// tells its page, now and then, that the page is hidden, and the page then keeps what it
// holds, though not always before the program has ended; a close that writes nothing is
// therefore not caught on every round, and the road goes round five times. Driven with
// real pointer and key events (xdotool) on a display of the test's own. No test hook in
// the program.
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "x11_road.hpp"

namespace {

using namespace korvel::road_test;
using korvel::road_test::Screen;  // rather than Xlib's

class DocumentRestartRoad : public X11Road {
 protected:
  DocumentRestartRoad() : X11Road("korvel-document-restart", {"home/Games", "data", "cache", "config", "tmp"}) {}
};

const Box hub_new_project{1065, 0, 135, 52};
const Box frame_play{900, 0, 160, 37};
const Box scene_title{300, 46, 480, 20};
// Where the editor puts a question about unsaved changes, clear of the scene window's title bar.
const Box question_area{300, 250, 600, 300};
// The canvas bar's save button: drawn in the accent colour while the scene holds changes,
// and that colour half transparent while a save runs, when the scene still holds them.
const Box save_button{852, 75, 34, 27};
// An empty stretch of the canvas bar: a press there takes the focus out of the inspector's
// fields into the scene window, whose keys then undo.
const Box canvas_bar{420, 78, 200, 20};

// Any tint of the accent: the button's full colour, and the same colour half transparent.
bool is_tinted(Rgb c) { return c.r > c.g + 30 && c.r > c.b + 15; }
// The save button as a saved scene shows it: grey, enabled, no trace of the accent.
bool shows_saved(const Screen& screen) { return share(screen.pixels(save_button), is_tinted) < 0.01; }
bool shows_changes(const Screen& screen) { return share(screen.pixels(save_button), is_accent) > 0.05; }

// Whether a file under `folder` holds `text`, as UTF-8 or as UTF-16LE (how WebKit's web
// storage database keeps its values): a file is read as it is at that moment, its database
// journal included, so what the web view has written shows here as soon as it is on disk.
bool stored(const fs::path& folder, std::string_view text) {
  std::string wide;
  for (const char c : text) wide += {c, '\0'};
  std::error_code error;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    const std::string bytes = read_text(it->path());
    if (bytes.find(text) != std::string::npos || bytes.find(wide) != std::string::npos) return true;
  }
  return false;
}

// The left button pressed at a place and held down until release() or the end of the
// scope, so that no path out of the road, a failed check included, leaves it down.
class HeldButton {
 public:
  explicit HeldButton(Box box)
      : held_(std::system(("xdotool mousemove " + std::to_string(box.centre_x()) + " " +
                           std::to_string(box.centre_y()) + " mousedown 1")
                              .c_str()) == 0) {}
  ~HeldButton() { release(); }
  HeldButton(const HeldButton&) = delete;
  HeldButton& operator=(const HeldButton&) = delete;
  bool held() const { return held_; }
  void release() {
    if (held_ && std::system("xdotool mouseup 1") == 0) held_ = false;
  }

 private:
  bool held_;
};

TEST_F(DocumentRestartRoad, ASceneSavedAndClosedIsNotAskedAboutAfterTheNextStart) {
  Screen screen;
  ASSERT_TRUE(screen);
  start();
  ASSERT_TRUE(wait_until([&] { return accent_button(screen, hub_new_project).has_value(); }, 180s))
      << read_text(work_ / "stderr.txt");
  Window editor = screen.find("Project Korvel", 1200);
  ASSERT_NE(editor, 0u);

  ASSERT_NO_FATAL_FAILURE(
      create_project_through_dialogs(screen, 1034, 228, "Restart Road", work_ / "home" / "Games"));
  const fs::path project = work_ / "home" / "Games" / "Restart Road";
  const fs::path scene = project / "assets" / "scenes" / "Game.kvsc";
  ASSERT_TRUE(wait_until([&] {
    return fs::exists(project / "project.json") && accent_button(screen, frame_play).has_value();
  })) << "no project editor";

  // The scene Game from the file browser, and a scene variable typed in its inspector.
  const Box inspector = kSceneInspector;
  std::vector<Rgb> before_scene;
  ASSERT_NO_FATAL_FAILURE(open_game_scene_and_add_variable(screen, "road_var", &before_scene));
  ASSERT_EQ(read_text(scene).find("road_var"), std::string::npos);

  xdotool("key ctrl+s");
  ASSERT_TRUE(wait_until([&] { return read_text(scene).find("road_var") != std::string::npos; }))
      << "Ctrl+S did not save the scene";
  // The file is written before the page takes the save in; a close while the button still
  // shows the save running would rightly ask about the changes it has not taken in yet.
  ASSERT_TRUE(wait_until([&] { return shows_saved(screen); })) << "the scene still shows changes after its save";

  // Each round: the variable's name typed on and the typing undone, then the close. The
  // name holds the change until the editor has kept it; undone, the scene is the saved one
  // again, and the close follows at once. Nothing is left unsaved: the close asks nothing
  // and the program ends. Started again in the same profile, the editor reopens the project
  // and its scene window; once the scene has loaded and the window has finished drawing, it
  // is as it was saved. Each round types a letter of its own, so that what an earlier round
  // kept cannot pass for what this one keeps.
  const fs::path web_storage = work_ / "data";
  const std::string letters = "vwxyz";
  for (int round = 0; round < int(letters.size()); ++round) {
    const std::string edited = "road_var" + letters.substr(std::size_t(round), 1);
    ASSERT_NO_FATAL_FAILURE(focus_field(screen, kSceneVariableName)) << "round " << round;
    xdotool("key End");
    type(letters.substr(std::size_t(round), 1));
    ASSERT_TRUE(wait_until([&] { return shows_changes(screen); })) << "round " << round << ": the typing changed nothing";
    // A scene that came back with the last round's edit and yet showed as saved, what was kept
    // of it at the close written only in part, has this round's letter typed after that edit's.
    ASSERT_TRUE(wait_until([&] { return stored(web_storage, edited); }))
        << "round " << round
        << (round > 0 && stored(web_storage, "road_var" + letters.substr(std::size_t(round) - 1, 2))
                ? ": the scene came back with the last round's undone edit"
                : ": the editor never kept the edited scene");
    // The undo key goes to the scene window only once the field has let the focus go, which
    // it does on the press; an empty stretch of the bar starts no drag or marquee under it.
    HeldButton press(canvas_bar);
    ASSERT_TRUE(press.held()) << "xdotool could not press the button";
    ASSERT_TRUE(wait_until([&] { return !shows_focus(screen, kSceneVariableName); })) << "round " << round << ": the field kept the focus";
    xdotool("key ctrl+z");
    ASSERT_TRUE(wait_until([&] { return shows_saved(screen); }, 60s, 5ms))
        << "round " << round << ": the undo did not bring the saved scene back";
    screen.ask_to_close(editor);
    const int ended = wait_for_exit(90s);
    if (ended == -1) {
      EXPECT_FALSE(accent_button(screen, question_area).has_value()) << "round " << round << ": asked on the close";
    }
    ASSERT_EQ(ended, 0) << "round " << round << "\n" << read_text(work_ / "stderr.txt");
    press.release();
    ASSERT_FALSE(press.held()) << "xdotool could not release the button";

    start();
    ASSERT_TRUE(wait_until([&] { return accent_button(screen, frame_play).has_value(); }, 180s))
        << "the project did not reopen\n" << read_text(work_ / "stderr.txt");
    editor = screen.find("Project Korvel", 1200);
    ASSERT_NE(editor, 0u);
    ASSERT_TRUE(wait_until([&] { return mostly_accent(screen, scene_title); })) << "the scene window did not reopen";
    ASSERT_TRUE(wait_until([&] { return !same_pixels(screen.pixels(inspector), before_scene); }))
        << "no scene inspector after the start";
    ASSERT_TRUE(wait_until_still(screen, {0, 0, 1200, 830}));
    // Time for the page to mark as changed whatever it would mark after loading.
    ASSERT_TRUE(holds_for([&] { return mostly_accent(screen, scene_title) && shows_saved(screen); }, 2s))
        << "round " << round
        << (shows_saved(screen) ? ": a question came up after the start" : ": the scene came back with the undone edit");
  }

  screen.ask_to_close(editor);
  const int last_exit = wait_for_exit(90s);
  if (last_exit == -1) {
    EXPECT_FALSE(accent_button(screen, question_area).has_value()) << "asked about the saved scene after the start";
  }
  EXPECT_EQ(last_exit, 0) << read_text(work_ / "stderr.txt");
  const std::string saved = read_text(scene);
  EXPECT_NE(saved.find("road_var"), std::string::npos);
  for (const char letter : letters) EXPECT_EQ(saved.find("road_var" + std::string(1, letter)), std::string::npos);
}

}  // namespace
