// The release editor driven as an author drives it: real pointer and key events
// (xdotool) on the test's display, what is on screen read back from its pixels, and
// the window closed the way a window manager closes it. No test hook in the program.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "x11_road.hpp"

namespace {

using namespace korvel::road_test;
using korvel::road_test::Screen;  // rather than Xlib's

class RealInputRoad : public X11Road {
 protected:
  RealInputRoad() : X11Road("korvel-real-input", {"home/Games", "data", "cache", "config", "tmp"}) {}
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
  ASSERT_NO_FATAL_FAILURE(create_project_through_dialogs(screen, 1034, 228, "Road Test", work_ / "home" / "Games"));
  const fs::path project = work_ / "home" / "Games" / "Road Test";
  // The frame: Play, at the left of where the hub had its Import button.
  ASSERT_TRUE(wait_until([&] {
    return fs::exists(project / "project.json") && accent_button(screen, {900, 0, 160, 37}).has_value();
  })) << "no project editor";

  // The scene Game from the file browser, and a scene variable typed in its inspector.
  ASSERT_NO_FATAL_FAILURE(open_game_scene_and_add_variable(screen, "road_var"));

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
