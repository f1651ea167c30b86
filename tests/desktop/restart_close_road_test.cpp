// The release editor closed again and again, the way a window manager closes it, each
// time started anew in the same profile: a close of a clean editor ends the program,
// whenever it comes (before the page has loaded, while the project and its scene are
// being reopened, once they are, and on the hub the brand menu's Close Project leaves).
// Driven with real pointer and key events (xdotool) on a display of the test's own. No
// test hook in the program.
#include <string>

#include "x11_road.hpp"

namespace {

using namespace korvel::road_test;
using korvel::road_test::Screen;  // rather than Xlib's

class RestartCloseRoad : public X11Road {
 protected:
  RestartCloseRoad() : X11Road("korvel-restart-close", {"home/Games", "data", "cache", "config", "tmp"}) {}

  // The editor's window once it is shown; 0 when it never is.
  static Window editor_window(const Screen& screen) {
    Window editor = 0;
    wait_until([&] { return (editor = screen.find("Project Korvel", 1200)) != 0; }, 180s);
    return editor;
  }
};

const Box hub_new_project{1065, 0, 135, 52};
const Box frame_play{900, 0, 160, 37};
const Box scene_title{300, 46, 480, 20};
// Where a question about unsaved changes shows its Discard button, in the accent colour.
const Box question{390, 340, 420, 80};
const Box brand{4, 6, 110, 26};
// The brand menu's last item, in the danger colour.
const Box close_project{12, 428, 120, 20};

// The scene Game opened from the file browser's scenes folder, its window drawn.
void open_game_scene(const Screen& screen) {
  const Box first_tile_icon{228, 548, 56, 52};
  click(651, 576, 2);
  ASSERT_TRUE(wait_until([&] { return share(screen.pixels(first_tile_icon), is_accent) > 0.05; }))
      << "the scenes folder did not open";
  click(255, 576, 2);
  ASSERT_TRUE(wait_until([&] { return mostly_accent(screen, scene_title); })) << "no scene window";
  ASSERT_TRUE(wait_until_still(screen, {0, 0, 1200, 830}));
}

TEST_F(RestartCloseRoad, EveryCloseOfACleanEditorEndsItWheneverItComes) {
  Screen screen;
  ASSERT_TRUE(screen);
  start();
  ASSERT_TRUE(wait_until([&] { return accent_button(screen, hub_new_project).has_value(); }, 180s))
      << read_text(work_ / "stderr.txt");
  Window editor = editor_window(screen);
  ASSERT_NE(editor, 0u);
  ASSERT_NO_FATAL_FAILURE(create_project_through_dialogs(screen, 1034, 228, "Close Road", work_ / "home" / "Games"));
  const fs::path project = work_ / "home" / "Games" / "Close Road";
  ASSERT_TRUE(wait_until([&] {
    return fs::exists(project / "project.json") && accent_button(screen, frame_play).has_value();
  })) << "no project editor";
  ASSERT_NO_FATAL_FAILURE(open_game_scene(screen));

  // Each close comes at another moment of the start: as soon as the window is shown, as
  // soon as the frame is, and once the scene window has reopened and finished drawing.
  for (int round = 0; round < 9; ++round) {
    screen.ask_to_close(editor);
    ASSERT_EQ(wait_for_exit(60s), 0) << "close " << round << (accent_button(screen, question) ? " asked" : " held")
                                     << "\n" << read_text(work_ / "stderr.txt");
    start();
    editor = editor_window(screen);
    ASSERT_NE(editor, 0u) << read_text(work_ / "stderr.txt");
    if (round % 3 == 0) continue;
    ASSERT_TRUE(wait_until([&] { return accent_button(screen, frame_play).has_value(); }, 180s))
        << "the project did not reopen\n" << read_text(work_ / "stderr.txt");
    if (round % 3 == 1) continue;
    ASSERT_TRUE(wait_until([&] { return mostly_accent(screen, scene_title); })) << "the scene window did not reopen";
    ASSERT_TRUE(wait_until_still(screen, {0, 0, 1200, 830}));
  }

  screen.ask_to_close(editor);
  ASSERT_EQ(wait_for_exit(60s), 0) << "the last close did not end the editor\n" << read_text(work_ / "stderr.txt");

  // Once more, the reopened project closed through the brand menu: the hub it leaves is a
  // clean editor too, and the window's close ends it.
  start();
  editor = editor_window(screen);
  ASSERT_NE(editor, 0u) << read_text(work_ / "stderr.txt");
  ASSERT_TRUE(wait_until([&] { return accent_button(screen, frame_play).has_value(); }, 180s))
      << "the project did not reopen\n" << read_text(work_ / "stderr.txt");
  ASSERT_TRUE(wait_until_still(screen, {0, 0, 1200, 830}));
  click(brand);
  ASSERT_TRUE(wait_until([&] { return share(screen.pixels(close_project), is_accent) > 0.05; }))
      << "no brand menu";
  click(close_project);
  ASSERT_TRUE(wait_until([&] {
    return !accent_button(screen, frame_play) && accent_button(screen, hub_new_project).has_value();
  })) << "no hub";
  screen.ask_to_close(editor);
  EXPECT_EQ(wait_for_exit(60s), 0) << "the hub's close did not end the editor"
                                   << (screen.find("Project Korvel", 1200) ? " (its window stays)" : " (its window is gone)") << "\n"
                                   << read_text(work_ / "stderr.txt");
}

}  // namespace
