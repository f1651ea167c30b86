#pragma once
// Runs scripts in the real shell's web views and reads back what they return, for
// the desktop tests and benchmarks that drive their own pages. Main thread only.
#include <expected>
#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "shell/gtk/gtk_shell.hpp"
#include "shell/gtk/testing/fixture_assets.hpp"

namespace korvel::shell::testing {

// Runs an async function body in the window's page; `done` gets its JSON-parsed
// string answer, or {"script error": text}.
void run_script(gtk::ShellWindow& window, const char* script, std::function<void(nlohmann::json)> done);

// A shell over the fixture pages with the file service over `home` (HOME, with its
// temporary folder under home/tmp), running `scenario` in window "main" once its
// page has loaded; answers what the scenario returned, then closes.
std::expected<nlohmann::json, std::string> run_in_main_window(const FixtureAssets& assets,
                                                              const std::filesystem::path& home,
                                                              const std::string& scenario);

// Runs the shell's main loop; after `seconds` without its end every window is closed, so a
// stalled page ends the run instead of the test binary. Answers false when the loop did not
// run, or when it was ended by the deadline.
bool run_with_deadline(gtk::GtkShell& shell, unsigned seconds);

}  // namespace korvel::shell::testing
