// A scene edited, saved with Ctrl+S and closed comes back clean: the release editor,
// started again in the same profile, neither holds the scene as changed nor asks about
// it on close, and the scene's file keeps the edit. Driven with real pointer and key
// events (xdotool) on a display of the test's own. No test hook in the program.
#include <optional>
#include <string>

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
  // The canvas bar's save button is drawn in the accent colour while the scene holds
  // changes; the file is written before the page takes the save in.
  const Box save_button{852, 75, 34, 27};
  ASSERT_TRUE(wait_until([&] { return share(screen.pixels(save_button), is_accent) < 0.05; }))
      << "the scene still shows changes after its save";

  // Nothing is left unsaved: the close asks nothing and the program ends.
  screen.ask_to_close(editor);
  const int first_exit = wait_for_exit(90s);
  if (first_exit == -1) {
    EXPECT_FALSE(accent_button(screen, question_area).has_value()) << "asked on the first close";
  }
  ASSERT_EQ(first_exit, 0) << read_text(work_ / "stderr.txt");

  // Started again in the same profile, the editor reopens the project and its scene window;
  // once the scene has loaded and the window has finished drawing, it is as it was saved.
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
  EXPECT_TRUE(holds_for([&] { return mostly_accent(screen, scene_title); }, 2s)) << "a question came up after the start";

  screen.ask_to_close(editor);
  const int second_exit = wait_for_exit(90s);
  if (second_exit == -1) {
    EXPECT_FALSE(accent_button(screen, question_area).has_value()) << "asked about the saved scene after the start";
  }
  EXPECT_EQ(second_exit, 0) << read_text(work_ / "stderr.txt");
  EXPECT_NE(read_text(scene).find("road_var"), std::string::npos);
}

}  // namespace
