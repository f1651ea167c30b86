// The windows and the system's widgets follow the program's appearance: at start, before
// the page paints, and on every change while the windows are open.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "shell/gtk/gtk_shell.hpp"
#include "shell/gtk/testing/fixture_assets.hpp"
#include "shell/gtk/testing/page_runner.hpp"
#include "shell/gtk/testing/shell_fixture.hpp"

namespace korvel::shell::gtk {
namespace {

// This setting belongs to the whole process, not to one window, so a value left by an earlier test
// would still be seen here.
bool prefers_dark() {
  gboolean dark = FALSE;
  g_object_get(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", &dark, nullptr);
  return dark;
}

std::string view_background(ShellWindow& window) {
  GdkRGBA rgba;
  webkit_web_view_get_background_color(window.view, &rgba);
  char text[8];
  // Adding 0.5 rounds to the nearest step, since the cast alone cuts off: 0xfa is 250, and a
  // channel that comes back as 249.99 would print as f9. The buffer holds exactly "#", six digits
  // and the closing null.
  std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<int>(rgba.red * 255 + 0.5),
                static_cast<int>(rgba.green * 255 + 0.5), static_cast<int>(rgba.blue * 255 + 0.5));
  return text;
}

TEST(Appearance, WindowsAndWidgetsFollowTheLookFromStartAndOnEveryChange) {
  const testing::WorkFolder work("korvel-appearance-test");
  KORVEL_SKIP_WITHOUT_DISPLAY();
  // Starts from the opposite of the light look below, so reading false later shows that the shell
  // itself changed the setting.
  g_object_set(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", TRUE, nullptr);

  testing::FixtureAssets assets;
  assets.add("/index.html", "<!doctype html><title>look</title>");
  auto app = testing::fixture_application(assets);
  ASSERT_TRUE(app);
  auto appearance = std::make_shared<Appearance>(Look{false, "#fafafa"});
  // The test keeps its own pointer, because app is moved into the shell and the look is changed
  // later through this one.
  app->appearance = appearance;
  GtkShell shell(std::move(*app));

  // Both flags start opposite to what is expected, so neither check can pass on an untouched
  // value.
  bool started = false, at_start_dark = true, changed_dark = false;
  std::string at_start, changed;
  shell.on_page_loaded = [&](GtkShell&, ShellWindow& window) {
    if (started) return;
    started = true;
    at_start_dark = prefers_dark();
    at_start = view_background(window);
    // The setting and the view are read straight after this call, so the change must have reached
    // both by the time set() returns.
    appearance->set(Look{true, "#121212"});
    changed_dark = prefers_dark();
    changed = view_background(window);
    gtk_widget_destroy(GTK_WIDGET(window.window));
  };
  ASSERT_TRUE(shell::testing::run_with_deadline(shell, 30)) << "the page did not load within 30 seconds";

  ASSERT_TRUE(started);
  EXPECT_FALSE(at_start_dark);
  EXPECT_EQ(at_start, "#fafafa");
  EXPECT_TRUE(changed_dark);
  EXPECT_EQ(changed, "#121212");
}

// A page that has no theme of its own yet takes the one its window opened in (the
// program's remembered one) instead of painting its own default over it.
TEST(Appearance, ThePageReadsTheLookItsWindowOpenedIn) {
  const testing::WorkFolder work("korvel-appearance-page-test");
  KORVEL_SKIP_WITHOUT_DISPLAY();

  // Running both looks means a page that always reported the same value would fail one round.
  for (const Look& look : {Look{false, "#fafafa"}, Look{true, "#121212"}}) {
    SCOPED_TRACE(look.background);
    testing::FixtureAssets assets;
    assets.add("/index.html", "<!doctype html><title>look</title>");
    auto app = testing::fixture_application(assets);
    ASSERT_TRUE(app);
    app->appearance = std::make_shared<Appearance>(look);
    GtkShell shell(std::move(*app));

    // Stays null until the script answers, and null equals neither true nor false, so a missing
    // answer fails the comparison.
    nlohmann::json told;
    bool started = false;
    shell.on_page_loaded = [&](GtkShell&, ShellWindow& window) {
      if (started) return;
      started = true;
      // The window is destroyed in the callback, not right after this call, so the page is still
      // there while the script runs.
      testing::run_script(window, "return JSON.stringify(window.__KORVEL_INTERNALS__.dark);", [&](nlohmann::json dark) {
        told = std::move(dark);
        gtk_widget_destroy(GTK_WIDGET(window.window));
      });
    };
    ASSERT_TRUE(shell::testing::run_with_deadline(shell, 30)) << "the page did not load within 30 seconds";
    EXPECT_EQ(told, look.dark);
  }
}

}  // namespace
}  // namespace korvel::shell::gtk
