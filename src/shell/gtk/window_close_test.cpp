// Closing a window as its close button does, against a real web view: an embedded page
// that holds unsaved work keeps its window and asks its own questions first.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "manifest/app_manifest.hpp"
#include "shell/gtk/gtk_shell.hpp"
#include "shell/gtk/testing/fixture_assets.hpp"
#include "shell/gtk/testing/page_runner.hpp"
#include "shell/gtk/testing/shell_fixture.hpp"

namespace korvel::shell::gtk {
namespace {

using testing::FixtureAssets;
using testing::run_script;

// Holds its close while `held`, as the editor does while an editor is dirty.
constexpr const char* kHoldingPage = R"html(<!doctype html><title>closing</title>
<script>
window.held = true;
window.requests = 0;
addEventListener('korvel-close-requested', (event) => {
	window.requests += 1;
	if (window.held) event.preventDefault();
});
</script>)html";

// Polls `script` (an async function body answering JSON text) in window `label` until `done`
// says yes; `then` gets null when the window has gone meanwhile.
void poll(GtkShell& shell, const char* label, const char* script, std::function<bool(const nlohmann::json&)> done,
          std::function<void(nlohmann::json)> then, int tries = 200) {
  ShellWindow* window = shell.find_window(label);
  if (!window) {
    then(nullptr);
    return;
  }
  run_script(*window, script, [&shell, label, script, done, then, tries](nlohmann::json answer) {
    if (done(answer) || tries <= 0) {
      then(std::move(answer));
      return;
    }
    struct Again {
      GtkShell* shell;
      const char* label;
      const char* script;
      std::function<bool(const nlohmann::json&)> done;
      std::function<void(nlohmann::json)> then;
      int tries;
    };
    g_timeout_add_full(
        G_PRIORITY_DEFAULT, 25,
        [](gpointer data) -> gboolean {
          auto* again = static_cast<Again*>(data);
          poll(*again->shell, again->label, again->script, again->done, again->then, again->tries - 1);
          return G_SOURCE_REMOVE;
        },
        new Again{&shell, label, script, done, then, tries}, [](gpointer data) { delete static_cast<Again*>(data); });
  });
}

bool asked(const nlohmann::json& requests) { return requests.is_number() && requests.get<int>() > 0; }

TEST(WindowClose, AnEmbeddedPageThatHoldsTheCloseKeepsItsWindowUntilItLetsGo) {
  const testing::WorkFolder work("korvel-close-test");
  KORVEL_SKIP_WITHOUT_DISPLAY();

  FixtureAssets assets;
  assets.add("/index.html", kHoldingPage);
  auto app = testing::fixture_application(assets);
  ASSERT_TRUE(app);
  GtkShell shell(std::move(*app));

  nlohmann::json told;
  bool stayed = false, let_go = false, started = false;
  shell.on_page_loaded = [&](GtkShell& s, ShellWindow& window) {
    if (started) return;
    started = true;
    s.close_window("main");  // as the close button
    poll(
        s, "main", "return JSON.stringify(window.requests);", asked,
        [&](nlohmann::json requests) {
          told = std::move(requests);
          stayed = s.find_window("main") != nullptr;
          // The page's questions answered: it lets go, and the next close goes through.
          run_script(window, "window.held = false; return JSON.stringify(window.requests);", [&](nlohmann::json) {
            let_go = true;
            s.close_window("main");
          });
        });
  };
  ASSERT_TRUE(shell::testing::run_with_deadline(shell, 30)) << "the window did not close within 30 seconds";

  EXPECT_EQ(told, 1);
  EXPECT_TRUE(stayed);
  EXPECT_TRUE(let_go);
  EXPECT_TRUE(shell.window_labels().empty());
}

// A page slow to answer (busy with a long task, as a loaded machine's page is) is asked once:
// a second close that comes before its answer waits for that answer, instead of closing the
// window past the question about unsaved work that the page is about to ask.
TEST(WindowClose, ACloseAskedAgainBeforeThePageHasAnsweredWaitsForTheAnswer) {
  const testing::WorkFolder work("korvel-close-again-test");
  KORVEL_SKIP_WITHOUT_DISPLAY();

  FixtureAssets assets;
  assets.add("/index.html", kHoldingPage);
  auto app = testing::fixture_application(assets);
  ASSERT_TRUE(app);
  GtkShell shell(std::move(*app));

  nlohmann::json told;
  bool stayed = false, started = false;
  shell.on_page_loaded = [&](GtkShell& s, ShellWindow& window) {
    if (started) return;
    started = true;
    const char* busy = "setTimeout(() => { const end = Date.now() + 1500; while (Date.now() < end); }); return '0';";
    run_script(window, busy, [&](nlohmann::json) {
      s.close_window("main");  // as the close button, twice
      s.close_window("main");
      poll(s, "main", "return JSON.stringify(window.requests);", asked, [&](nlohmann::json requests) {
        told = std::move(requests);
        stayed = s.find_window("main") != nullptr;
        if (!stayed) return;
        run_script(*s.find_window("main"), "window.held = false; return '0';", [&](nlohmann::json) { s.close_window("main"); });
      });
    });
  };
  ASSERT_TRUE(shell::testing::run_with_deadline(shell, 30)) << "the window did not close within 30 seconds";

  EXPECT_TRUE(stayed) << "the second close took the window before the page had answered";
  EXPECT_EQ(told, 1);
  EXPECT_TRUE(shell.window_labels().empty());
}

// The editor's window takes the windows its page opened (a game preview) with it, and
// the program ends: nothing is left running without its editor.
TEST(WindowClose, ClosingTheWindowOpenedAtStartEndsTheProgramAndItsOtherWindows) {
  const testing::WorkFolder work("korvel-close-all-test");
  KORVEL_SKIP_WITHOUT_DISPLAY();

  FixtureAssets assets;
  assets.add("/index.html", "<!doctype html><title>editor</title>");
  auto app = testing::fixture_application(assets);
  ASSERT_TRUE(app);
  GtkShell shell(std::move(*app));

  std::vector<std::string> before;
  bool started = false;
  shell.on_page_loaded = [&](GtkShell& s, ShellWindow& window) {
    if (started || window.label != "main") return;
    started = true;
    manifest::WindowDefinition preview;
    preview.label = "game-preview";
    preview.url = "index.html";
    preview.title = "Game";
    ASSERT_TRUE(s.open_window(preview));
    before = s.window_labels();
    s.close_window("main");  // as the close button; the page holds nothing
  };
  EXPECT_TRUE(shell::testing::run_with_deadline(shell, 30)) << "the program went on without its editor's window";

  EXPECT_EQ(before, (std::vector<std::string>{"game-preview", "main"}));
  EXPECT_TRUE(shell.window_labels().empty());
}

}  // namespace
}  // namespace korvel::shell::gtk
