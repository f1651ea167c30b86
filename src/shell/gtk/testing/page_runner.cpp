/*
 * Drives a real shell from a test: it loads pages, runs a script in one of them and turns the
 * string it returns into JSON. The run functions block in the shell's main loop, while GLib
 * callbacks write to variables in their stack frames. The loop ends by closing the windows, either
 * once the script has answered or when a timer fires.
 */
#include "shell/gtk/testing/page_runner.hpp"

#include <memory>
#include <optional>

#include "manifest/app_manifest.hpp"
#include "shell/scope.hpp"
#include "shell/services/fs_service.hpp"

namespace korvel::shell::testing {

using gtk::GtkShell;
using gtk::ShellWindow;

void run_script(gtk::ShellWindow& window, const char* script, std::function<void(nlohmann::json)> done) {
  // WebKit's C callback carries only a raw pointer, so the function moves to the heap; the
  // completion handler takes it back into a unique_ptr, which frees it after the call.
  auto* callback = new std::function<void(nlohmann::json)>(std::move(done));
  webkit_web_view_call_async_javascript_function(
      window.view, script, -1, nullptr, nullptr, nullptr, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        std::unique_ptr<std::function<void(nlohmann::json)>> done(static_cast<std::function<void(nlohmann::json)>*>(data));
        GError* error = nullptr;
        JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, &error);
        nlohmann::json answer;
        if (value) {
          gchar* text = jsc_value_to_string(value);
          // Parsing does not throw: '{"a":1}' arrives as an object, while plain text such as 'hi'
          // arrives as a discarded value.
          answer = nlohmann::json::parse(text ? text : "", nullptr, false);
          g_free(text);
          g_object_unref(value);
        } else {
          answer = {{"script error", error ? error->message : "?"}};
          g_clear_error(&error);
        }
        (*done)(std::move(answer));
      },
      callback);
}


std::expected<nlohmann::json, std::string> run_in_main_window(const FixtureAssets& assets,
                                                              const std::filesystem::path& home,
                                                              const std::string& scenario) {
  auto built = manifest::build_app_manifest();
  if (!built) return std::unexpected("no manifest: " + built.error());
  Application app;
  app.manifest = std::move(*built);
  app.manifest.assets = assets.table();
  // Variables other than these two count as unset, so the real user's folders do not enter the
  // file scope. With home "/w", TMPDIR is "/w/tmp".
  const auto vars = resolve_path_variables([&](std::string_view name) -> std::optional<std::string> {
    if (name == "HOME") return home.string();
    if (name == "TMPDIR") return (home / "tmp").string();
    return std::nullopt;
  });
  // The scope is read from app.manifest, so the service must be made before app is moved into the
  // shell.
  app.services.push_back(make_fs_service(FsScope::from_global_scope(app.manifest.scope, vars)));
  GtkShell shell(std::move(app));
  nlohmann::json result;
  bool timed_out = false;
  shell.on_page_loaded = [&](GtkShell& s, ShellWindow& window) {
    if (window.label != "main" || !result.is_null()) return;
    // A non-null placeholder marks the scenario as started, so a second load of "main" does not
    // run it again.
    result = "running";
    run_script(window, scenario.c_str(), [&](nlohmann::json answer) {
      result = std::move(answer);
      for (const auto& label : s.window_labels()) s.close_window(label);
    });
  };
  struct Watch {
    GtkShell* shell;
    bool* timed_out;
  } watch{&shell, &timed_out};
  const guint timeout = g_timeout_add_seconds(
      120,
      [](gpointer data) -> gboolean {
        auto* w = static_cast<Watch*>(data);
        *w->timed_out = true;
        for (const auto& label : w->shell->window_labels()) w->shell->close_window(label);
        return G_SOURCE_REMOVE;
      },
      &watch);
  auto ran = shell.run();
  // A timer that fired has already removed itself, and its id is no longer valid. One still
  // pending must go before this frame does, because it points at watch.
  if (!timed_out) g_source_remove(timeout);
  if (!ran) return std::unexpected(ran.error());
  if (timed_out) return std::unexpected("the scenario did not finish within 120 seconds");
  return result;
}

bool run_with_deadline(GtkShell& shell, unsigned seconds) {
  struct Deadline {
    GtkShell* shell;
    bool passed = false;
  } deadline{&shell};
  const guint timeout = g_timeout_add_seconds(
      seconds,
      [](gpointer data) -> gboolean {
        auto* d = static_cast<Deadline*>(data);
        d->passed = true;
        for (const auto& label : d->shell->window_labels()) d->shell->close_window(label);
        return G_SOURCE_REMOVE;
      },
      &deadline);
  // A loop that ended normally after the deadline closed its windows still has a value here, hence
  // the separate check of passed below.
  const bool ran = shell.run().has_value();
  if (!deadline.passed) g_source_remove(timeout);
  return ran && !deadline.passed;
}

}  // namespace korvel::shell::testing
