#include "shell/gtk/gtk_shell.hpp"

#include <algorithm>
#include <iostream>

#include "shell/gtk/bridge_gtk.hpp"
#include "shell/gtk/downloads_gtk.hpp"
#include "shell/gtk/platform_gtk.hpp"
#include "shell/gtk/scheme_gtk.hpp"
#include "shell/gtk/system_services_gtk.hpp"
#include "shell/gtk/window_manager_gtk.hpp"
#include "shell/page_scripts.hpp"
#include "shell/permissions.hpp"
#include "shell/services/app_service.hpp"
#include "shell/services/path_service.hpp"
#include "shell/services/window_service.hpp"

namespace korvel::shell::gtk {

namespace {

std::string page_address(const std::string& url) {
  if (url.starts_with("http://") || url.starts_with("https://")) return url;
  std::string_view key = url;
  while (key.starts_with('/')) key.remove_prefix(1);
  return std::string(kEmbeddedOrigin) + "/" + std::string(key);
}

bool is_allowed_address(const std::string& url) {
  if (url.starts_with("http://") || url.starts_with("https://")) return true;
  // Anything else is a key of the embedded files; a scheme of its own ("file:",
  // "javascript:") would load something other than what the window service promises.
  return url.find(':') == std::string::npos;
}

// What the window and its view show before the page paints when the program names no
// look of its own (the player): dark, instead of GTK's white.
constexpr std::string_view kDefaultBackground = "#111114";

void paint_background(ShellWindow& w, const std::string& color) {
  GdkRGBA rgba;
  if (!gdk_rgba_parse(&rgba, color.c_str())) {
    std::cerr << "gtk_shell: not a colour: " << color << "\n";
    return;
  }
  webkit_web_view_set_background_color(w.view, &rgba);
  if (!w.background_css) {
    w.background_css = gtk_css_provider_new();
    gtk_style_context_add_provider(gtk_widget_get_style_context(GTK_WIDGET(w.window)),
                                   GTK_STYLE_PROVIDER(w.background_css), GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  }
  const std::string rule = "window { background-color: " + color + "; }";
  gtk_css_provider_load_from_data(w.background_css, rule.c_str(), -1, nullptr);
}

}  // namespace

void post_to_main(std::function<void()> fn) {
  auto* boxed = new std::function<void()>(std::move(fn));
  g_main_context_invoke_full(
      nullptr, G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_REMOVE;
      },
      boxed, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

void post_later(std::function<void()> fn) {
  auto* boxed = new std::function<void()>(std::move(fn));
  g_idle_add_full(
      G_PRIORITY_DEFAULT_IDLE,
      [](gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_REMOVE;
      },
      boxed, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

GtkShell::GtkShell(Application app) : app_(std::move(app)) {
  std::vector<Service> services = std::move(app_.services);
  // The shell's own services come with every application.
  services.push_back(make_app_service(manifest_app_info()));
  services.push_back(make_path_service(resolve_path_variables(system_environment())));
  auto windows = std::make_shared<GtkWindowManager>(*this);
  services.push_back(make_window_service(windows));
  services.push_back(make_webview_service(windows));
  services.push_back(make_process_service(windows));
  if (!app_.appearance) app_.appearance = std::make_shared<Appearance>(Look{true, std::string(kDefaultBackground)});
  auto capability = app_.manifest.capability;
  router_ = std::make_unique<CommandRouter>(
      std::move(services), app_.invoke_handler,
      [capability](std::string_view key, const CallContext& context) {
        return check_permission(capability, key, context);
      });
}

GtkShell::~GtkShell() {
  app_.appearance->watch({});
  for (auto& [label, window] : windows_) {
    g_signal_handlers_disconnect_by_data(window->window, this);
    gtk_widget_destroy(GTK_WIDGET(window->window));
    forget_window(*window);
  }
  windows_.clear();
  if (context_) g_object_unref(context_);
}

bool GtkShell::is_embedded_uri(const char* uri) {
  if (!uri) return false;
  const std::string_view text = uri;
  const std::string_view origin = kEmbeddedOrigin;
  return text.starts_with(origin) && text.size() > origin.size() && text[origin.size()] == '/';
}

std::expected<void, std::string> GtkShell::run() {
  // Per-user storage of the web view (local storage, IndexedDB, caches), kept from
  // one run to the next under the application's identifier.
  gchar* data_dir = g_build_filename(g_get_user_data_dir(), app_.manifest.identifier.c_str(), nullptr);
  gchar* cache_dir = g_build_filename(g_get_user_cache_dir(), app_.manifest.identifier.c_str(), nullptr);
  WebKitWebsiteDataManager* data = webkit_website_data_manager_new("base-data-directory", data_dir,
                                                                    "base-cache-directory", cache_dir, nullptr);
  g_free(data_dir);
  g_free(cache_dir);
  context_ = webkit_web_context_new_with_website_data_manager(data);
  g_object_unref(data);
  register_embedded_scheme(context_, app_.manifest.assets, [this](WebKitURISchemeRequest* request, std::string_view rest) {
    answer_bridge_request(*this, request, rest);
  });
  install_downloads(context_, download_dialogs ? download_dialogs : make_dialog_provider());
  set_window_icon();
  apply_look(app_.appearance->look());
  app_.appearance->watch([this](const Look& look) { apply_look(look); });

  if (app_.setup) {
    if (auto ready = app_.setup(); !ready) return std::unexpected("set-up failed: " + ready.error());
  }
  for (const auto& definition : app_.manifest.windows) {
    if (!definition.create_at_start) continue;
    if (auto opened = open_window(definition); !opened) return opened;
    windows_.at(definition.label)->opened_at_start = true;
  }
  if (windows_.empty()) return {};
  running_ = true;
  gtk_main();
  running_ = false;
  return {};
}

void GtkShell::set_window_icon() {
  if (app_.manifest.window_icon_key.empty()) return;  // the system's own icon
  auto bytes = app_.manifest.assets.lookup(app_.manifest.window_icon_key);
  if (!bytes) {
    std::cerr << "gtk_shell: no window icon " << app_.manifest.window_icon_key << " among the embedded files\n";
    return;
  }
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
  GError* error = nullptr;
  if (gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(bytes->data()), bytes->size(), &error) &&
      gdk_pixbuf_loader_close(loader, &error)) {
    gtk_window_set_default_icon(gdk_pixbuf_loader_get_pixbuf(loader));
  } else {
    std::cerr << "gtk_shell: window icon does not load: " << (error ? error->message : "?") << "\n";
    g_clear_error(&error);
    gdk_pixbuf_loader_close(loader, nullptr);
  }
  g_object_unref(loader);
}

// The system's widgets follow the page's theme (a select's open list is GTK's menu, a
// file dialog GTK's window), and every window without a colour of its own repaints.
void GtkShell::apply_look(const Look& look) {
  g_object_set(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", look.dark ? TRUE : FALSE, nullptr);
  for (auto& [label, window] : windows_) {
    if (!window->own_background) paint_background(*window, look.background);
  }
}

void GtkShell::forget_window(ShellWindow& window) {
  forget_close_question(window);
  g_object_unref(window.content);
  g_clear_object(&window.background_css);
}

std::expected<void, std::string> GtkShell::open_window(const manifest::WindowDefinition& def) {
  if (def.label.empty()) return std::unexpected("a window needs a label");
  if (windows_.contains(def.label)) return std::unexpected("a window with the label " + def.label + " already exists");
  if (!is_allowed_address(def.url)) return std::unexpected("not a page address: " + def.url);

  auto shell_window = std::make_unique<ShellWindow>();
  ShellWindow& w = *shell_window;
  w.label = def.label;
  w.content = webkit_user_content_manager_new();
  install_bridge(*this, w);

  WebKitSettings* settings = webkit_settings_new();
  webkit_settings_set_enable_javascript(settings, !def.javascript_disabled);
  webkit_settings_set_enable_developer_extras(settings, def.devtools.value_or(false));
  if (def.user_agent) webkit_settings_set_user_agent(settings, def.user_agent->c_str());
  w.view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_, "user-content-manager",
                                        w.content, "settings", settings, nullptr));
  g_object_unref(settings);
  // Zoom hotkeys stay off: WebKitGTK binds no zoom keys of its own, and the shell adds none.

  w.window = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  gtk_window_set_title(w.window, def.title.c_str());
  gtk_window_set_default_size(w.window, static_cast<int>(def.width), static_cast<int>(def.height));
  gtk_window_set_resizable(w.window, def.resizable);
  gtk_window_set_decorated(w.window, def.decorations);
  gtk_window_set_deletable(w.window, def.closable);
  gtk_window_set_keep_above(w.window, def.always_on_top);
  gtk_window_set_keep_below(w.window, def.always_on_bottom);
  gtk_window_set_skip_taskbar_hint(w.window, def.skip_taskbar);
  gtk_window_set_accept_focus(w.window, def.focusable);
  gtk_window_set_focus_on_map(w.window, def.focus);
  if (def.center) gtk_window_set_position(w.window, GTK_WIN_POS_CENTER);
  if (def.position) gtk_window_move(w.window, static_cast<int>(def.position->first), static_cast<int>(def.position->second));
  if (def.min_size || def.max_size) {
    GdkGeometry geometry{};
    int hints = 0;
    if (def.min_size) {
      geometry.min_width = static_cast<int>(def.min_size->first);
      geometry.min_height = static_cast<int>(def.min_size->second);
      hints |= GDK_HINT_MIN_SIZE;
    }
    if (def.max_size) {
      geometry.max_width = static_cast<int>(def.max_size->first);
      geometry.max_height = static_cast<int>(def.max_size->second);
      hints |= GDK_HINT_MAX_SIZE;
    }
    gtk_window_set_geometry_hints(w.window, nullptr, &geometry, static_cast<GdkWindowHints>(hints));
  }
  w.own_background = def.background_color.has_value();
  paint_background(w, def.background_color.value_or(app_.appearance->look().background));
  // Native file drop stays off: the web view takes drags itself and hands files to
  // the page as web drop events, so the shell connects no drag handlers.
  gtk_container_add(GTK_CONTAINER(w.window), GTK_WIDGET(w.view));
  // The page has the keys from the start: without a focus of its own the window hands
  // it to its first child only when it is focused, after the page may have had a click.
  gtk_widget_grab_focus(GTK_WIDGET(w.view));
  g_signal_connect(w.window, "destroy", G_CALLBACK(on_destroy), this);
  g_signal_connect(w.window, "delete-event", G_CALLBACK(on_delete), this);
  g_signal_connect(w.view, "load-changed", G_CALLBACK(on_load_changed), this);

  windows_.emplace(w.label, std::move(shell_window));
  webkit_web_view_load_uri(w.view, page_address(def.url).c_str());
  if (def.maximized) gtk_window_maximize(w.window);
  if (def.fullscreen) gtk_window_fullscreen(w.window);
  if (def.visible) gtk_widget_show_all(GTK_WIDGET(w.window));
  if (def.visible && def.focus) gtk_window_present(w.window);
  return {};
}

bool GtkShell::close_window(std::string_view label) {
  auto it = windows_.find(label);
  if (it == windows_.end()) return false;
  // As the close button would; the window's destroy handler then forgets it.
  gtk_window_close(it->second->window);
  return true;
}

std::vector<std::string> GtkShell::window_labels() const {
  std::vector<std::string> labels;
  for (const auto& [label, window] : windows_) labels.push_back(label);
  return labels;
}

ShellWindow* GtkShell::find_window(std::string_view label) {
  auto it = windows_.find(label);
  return it == windows_.end() ? nullptr : it->second.get();
}

ShellWindow* GtkShell::find_window(WebKitWebView* view) {
  for (auto& [label, window] : windows_)
    if (window->view == view) return window.get();
  return nullptr;
}

void GtkShell::forget_close_question(ShellWindow& window) {
  if (!window.close_asked) return;
  g_cancellable_cancel(window.close_asked);
  g_clear_object(&window.close_asked);
}

void GtkShell::on_destroy(GtkWidget* widget, gpointer data) {
  auto* self = static_cast<GtkShell*>(data);
  for (auto it = self->windows_.begin(); it != self->windows_.end(); ++it) {
    if (GTK_WIDGET(it->second->window) != widget) continue;
    forget_window(*it->second);
    self->windows_.erase(it);
    break;
  }
  if (!self->running_) return;
  // The application ends with its own windows (the page that opened the others, which
  // would be left without their editor); its page has answered for the close already.
  const bool own_left = std::ranges::any_of(self->windows_, [](const auto& entry) { return entry.second->opened_at_start; });
  if (own_left) return;
  self->running_ = false;
  std::vector<GtkWidget*> others;
  for (const auto& [label, window] : self->windows_) others.push_back(GTK_WIDGET(window->window));
  for (GtkWidget* other : others) gtk_widget_destroy(other);
  gtk_main_quit();
}

// The window manager's close, and close_window: the editor page may hold unsaved work,
// so it is asked first with a cancelable event, and the window stays until it answers.
// WebKit's own road (try_close over beforeunload) closes the page anyway when its web
// process is slow to answer, which would lose the work it was meant to keep. Other
// pages (a game) have nothing to keep and go at once. A close asked again before the
// page has answered waits for the same answer: a loaded machine's page can take seconds
// to come to it, and closing at the second request would skip the question about unsaved
// work that the first one is about to ask. Only a page that hangs (its web process does
// not respond, or the close has gone unanswered for long) lets the window go without it.
gboolean GtkShell::on_delete(GtkWidget* widget, GdkEvent*, gpointer data) {
  auto* self = static_cast<GtkShell*>(data);
  for (auto& [label, window] : self->windows_) {
    if (GTK_WIDGET(window->window) != widget) continue;
    if (!is_embedded_uri(window->committed_uri.c_str())) return FALSE;
    if (window->close_asked) return page_hangs(*window) ? FALSE : TRUE;
    window->close_asked = g_cancellable_new();
    window->close_asked_at = g_get_monotonic_time();
    const std::string script = "window.dispatchEvent(new Event('" + std::string(kCloseRequestedEvent) +
                               "', { cancelable: true }));";
    webkit_web_view_evaluate_javascript(window->view, script.c_str(), -1, nullptr, nullptr, window->close_asked,
                                        on_close_answer, self);
    return TRUE;
  }
  return FALSE;
}

bool GtkShell::page_hangs(const ShellWindow& window) {
  const gint64 waited = g_get_monotonic_time() - window.close_asked_at;
  return !webkit_web_view_get_is_web_process_responsive(window.view) || waited >= kUnansweredCloseLimit;
}

// True from the page: nothing held the close, the window goes. False: the page asks
// its own questions and closes the window itself once they are answered.
void GtkShell::on_close_answer(GObject* source, GAsyncResult* result, gpointer data) {
  GError* error = nullptr;
  JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
  // Cancelled: the window (or the whole shell) is gone already.
  if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
    g_error_free(error);
    return;
  }
  auto* self = static_cast<GtkShell*>(data);
  ShellWindow* window = self->find_window(WEBKIT_WEB_VIEW(source));
  const bool close = !value || !jsc_value_is_boolean(value) || jsc_value_to_boolean(value);
  if (error) {
    std::cerr << "gtk_shell: the page did not answer its close: " << error->message << "\n";
    g_error_free(error);
  }
  if (value) g_object_unref(value);
  if (!window) return;
  g_clear_object(&window->close_asked);
  if (close) gtk_widget_destroy(GTK_WIDGET(window->window));
}

void GtkShell::on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  auto* self = static_cast<GtkShell*>(data);
  ShellWindow* window = self->find_window(view);
  if (!window) return;
  if (event == WEBKIT_LOAD_COMMITTED) {
    const char* uri = webkit_web_view_get_uri(view);
    window->committed_uri = uri ? uri : "";
  }
  if (event == WEBKIT_LOAD_FINISHED && self->on_page_loaded) self->on_page_loaded(*self, *window);
}

}  // namespace korvel::shell::gtk
