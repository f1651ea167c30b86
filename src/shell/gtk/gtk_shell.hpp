#pragma once
// The GTK application: the web context with the embedded-file scheme, the windows by
// label, the command bridge of each window and the main loop.
//
// Every function here runs on the GTK main thread. Work finished on another thread
// comes back with g_main_context_invoke (see post_to_main).
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <expected>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/app.hpp"
#include "shell/command_router.hpp"
#include "shell/services/dialog_provider.hpp"

namespace korvel::shell::gtk {

struct ShellWindow {
  std::string label;
  GtkWindow* window = nullptr;
  WebKitWebView* view = nullptr;
  WebKitUserContentManager* content = nullptr;
  std::string bridge_token;  // known only to the bridge script of this window's top frame
  // The address of the document the view shows now. The view's own address moves on
  // as soon as a navigation starts, while the old document can still send messages.
  std::string committed_uri;
  // Set while a close of the window waits for the page's answer (see on_delete), since
  // close_asked_at (the monotonic clock's microseconds).
  GCancellable* close_asked = nullptr;
  gint64 close_asked_at = 0;
  // The window's background rule, reloaded when the appearance changes, unless the
  // window's definition named a colour of its own.
  GtkCssProvider* background_css = nullptr;
  bool own_background = false;
  // One of the application's own windows, opened at start (the editor's "main"); the
  // windows its page opened later (a game preview) live no longer than these.
  bool opened_at_start = false;
};

class GtkShell {
 public:
  // How long an unanswered close waits before a further close lets the window go (microseconds):
  // well past what a page's longest task takes on a loaded machine.
  static constexpr gint64 kUnansweredCloseLimit = 30 * G_USEC_PER_SEC;

  explicit GtkShell(Application app);
  ~GtkShell();
  GtkShell(const GtkShell&) = delete;
  GtkShell& operator=(const GtkShell&) = delete;

  // Runs the set-up hook, opens the windows created at start and runs the main loop
  // until the last of those has closed; the windows opened later close with it.
  std::expected<void, std::string> run();

  // Opens a window; its url is an embedded page ("index.html") or an http(s) address.
  std::expected<void, std::string> open_window(const manifest::WindowDefinition& definition);
  // As the window's close button: a page of the embedded files is asked first (it may
  // hold the close and run its own close routine); any other page closes at once.
  bool close_window(std::string_view label);
  std::vector<std::string> window_labels() const;
  ShellWindow* find_window(std::string_view label);
  ShellWindow* find_window(WebKitWebView* view);

  // True when the address is a page of the embedded files.
  static bool is_embedded_uri(const char* uri);

  const Application& app() const { return app_; }
  // The exit status a page asked for ("plugin:process|exit"); the platform ends the
  // process with it once the shell is gone.
  void request_exit(int code) { requested_exit_ = code; }
  std::optional<int> requested_exit() const { return requested_exit_; }
  const CommandRouter& router() const { return *router_; }

  // Called after a window's page has finished loading (tests and the probe).
  std::function<void(GtkShell&, ShellWindow&)> on_page_loaded;
  // Asks where a download goes; the system's save dialog unless a test sets another.
  std::shared_ptr<DialogProvider> download_dialogs;

 private:
  static void on_destroy(GtkWidget* widget, gpointer self);
  static gboolean on_delete(GtkWidget* widget, GdkEvent* event, gpointer self);
  static void on_close_answer(GObject* source, GAsyncResult* result, gpointer self);
  static void forget_close_question(ShellWindow& window);
  // A page that cannot answer its close: its web process does not respond, or the close
  // has waited kUnansweredCloseLimit.
  static bool page_hangs(const ShellWindow& window);
  static void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
  void set_window_icon();
  void apply_look(const Look& look);
  static void forget_window(ShellWindow& window);

  Application app_;
  std::unique_ptr<CommandRouter> router_;
  WebKitWebContext* context_ = nullptr;
  std::map<std::string, std::unique_ptr<ShellWindow>, std::less<>> windows_;
  bool running_ = false;
  std::optional<int> requested_exit_;
};

// Runs fn on the GTK main thread (at once when called there).
void post_to_main(std::function<void()> fn);
// Runs fn on the main thread from its next idle moment, never inline.
void post_later(std::function<void()> fn);

}  // namespace korvel::shell::gtk
