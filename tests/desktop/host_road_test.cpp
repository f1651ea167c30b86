// The release editor's own windows as an author meets them, driven with real pointer and
// key events (xdotool) on a display of the test's own, read back from its pixels: the
// theme remembered from the last run, where the build's "Download ZIP" lands, and what
// the editor's close takes with it. No test hook in the program.
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include <unistd.h>

#include "x11_road.hpp"

namespace {

using namespace korvel::road_test;
using korvel::road_test::Screen;  // rather than Xlib's

// The Play button's softer red, in either theme.
bool is_reddish(Rgb c) { return c.r > 120 && c.r - c.g > 60 && c.r - c.b > 40; }

class HostRoad : public X11Road {
 protected:
  HostRoad()
      : X11Road("korvel-host-road", {"home/Games", "home/Downloads", "data", "cache", "config/korvel", "tmp"}) {}

  // A fresh profile (no page settings) and GTK's own dialogs, started from the temporary
  // folder: a dialog that fell back to the working folder would show there.
  void before_start() override {
    setenv("GTK_USE_PORTAL", "0", 1);
    if (chdir((work_ / "tmp").c_str()) != 0) _exit(126);
  }
};

TEST_F(HostRoad, RememberedLightThemeDownloadZipInDownloadsAndTheEditorsCloseEndsThePreviewToo) {
  const fs::path theme = work_ / "config" / "korvel" / "theme";
  { std::ofstream(theme) << "light\n"; }
  Screen screen;
  ASSERT_TRUE(screen);
  start();

  // The hub, in the remembered theme from its first paint on, and it stays so: the page's
  // own default does not repaint it, nor does the host forget the theme.
  const Box hub_page{250, 400, 900, 280};
  const auto light_page = [&] { return share(screen.pixels(hub_page), is_light) > 0.6; };
  ASSERT_TRUE(wait_until([&] { return accent_button(screen, {1065, 0, 135, 52}).has_value(); }, 180s))
      << read_text(work_ / "stderr.txt");
  const Window editor = screen.find("Project Korvel", 1200);
  ASSERT_NE(editor, 0u);
  EXPECT_TRUE(light_page());
  EXPECT_TRUE(holds_for(light_page, 3s));
  EXPECT_EQ(read_text(theme), "light\n");

  // A project from Basic Narrative, made in a folder typed into the folder dialog.
  ASSERT_NO_FATAL_FAILURE(create_project_through_dialogs(screen, 736, 265, "Road Game", work_ / "home" / "Games"));
  std::optional<Box> play;
  ASSERT_TRUE(wait_until([&] {
    return fs::exists(work_ / "home" / "Games" / "Road Game" / "project.json") &&
           (play = coloured_button(screen, {900, 0, 160, 37}, is_reddish)).has_value();
  })) << "no project editor";

  // Built from the build window; its "Download ZIP" saves where the dialog starts, as
  // suggested: the Downloads folder, not the working folder.
  const Box menu{12, 45, 155, 400};
  const auto before_menu = screen.pixels(menu);
  click(90, 18);
  ASSERT_TRUE(wait_for_change(screen, menu, before_menu)) << "no main menu";
  click(38, 394);  // Build
  const Box build_area{270, 360, 125, 40};
  std::optional<Box> build;
  ASSERT_TRUE(wait_until([&] {
    return share(screen.pixels({400, 116, 380, 20}), is_reddish) > 0.8 &&
           (build = accent_button(screen, build_area)).has_value();
  })) << "no build window";
  click(*build);
  // The build's log scrolls into view as it runs; back up at the build's buttons, its
  // progress bar is full once it is done.
  const Box progress_end{700, 409, 200, 8};
  ASSERT_TRUE(wait_until([&] {
    xdotool("mousemove 600 250 click --repeat 15 4");
    return mostly_accent(screen, progress_end) && (build = accent_button(screen, build_area)).has_value();
  })) << "the build did not finish";
  click(build->x + build->width + 63, build->centre_y());  // Download ZIP, at its right
  Window save_dialog = 0;
  ASSERT_TRUE(wait_until([&] { return (save_dialog = screen.find("Save File")); })) << "no save dialog";
  // The chooser has loaded its folder once it stops drawing.
  ASSERT_TRUE(wait_until_still(screen, {0, 0, 1200, 830}));
  xdotool("windowfocus --sync " + std::to_string(save_dialog));
  xdotool("key Return");
  const fs::path zip = work_ / "home" / "Downloads" / "Road Game_build.zip";
  EXPECT_TRUE(wait_until([&] { return fs::exists(zip) && fs::file_size(zip) > 0; })) << "the game is not in Downloads";
  EXPECT_FALSE(fs::exists(work_ / "tmp" / "Road Game_build.zip"));

  // The game in its preview window; the editor's close (nothing unsaved) takes it along
  // and the program ends.
  click(*play);
  Window preview = 0;
  ASSERT_TRUE(wait_until([&] { return (preview = screen.find("Road Game")); })) << "no preview window";
  screen.ask_to_close(editor);
  EXPECT_EQ(wait_for_exit(), 0) << read_text(work_ / "stderr.txt");
  EXPECT_EQ(screen.find("Road Game"), 0u);
  EXPECT_EQ(read_text(theme), "light\n");
}

}  // namespace
