#include "shell/gtk/window_manager_gtk.hpp"

#include "shell/gtk/gtk_shell.hpp"

namespace korvel::shell::gtk {

std::vector<std::string> GtkWindowManager::window_labels() const { return shell_.window_labels(); }

std::expected<void, std::string> GtkWindowManager::close(std::string_view label) {
  if (!shell_.find_window(label)) return std::unexpected("no window with the label " + std::string(label));
  // The caller may be closing its own window from inside its web view's message
  // handler; destroying the view there would pull it out from under WebKit.
  post_later([this, label = std::string(label)] { shell_.close_window(label); });
  return {};
}

std::expected<void, std::string> GtkWindowManager::set_fullscreen(std::string_view label, bool on) {
  ShellWindow* window = shell_.find_window(label);
  if (!window) return std::unexpected("no window with the label " + std::string(label));
  if (on) gtk_window_fullscreen(window->window);
  else gtk_window_unfullscreen(window->window);
  return {};
}

void GtkWindowManager::exit(int code) {
  shell_.request_exit(code);
  // As in close: the caller is inside a web view's message handler.
  post_later([this] {
    for (const auto& label : shell_.window_labels()) shell_.close_window(label);
  });
}

std::expected<void, std::string> GtkWindowManager::create_webview_window(const WebviewWindowRequest& request) {
  manifest::WindowDefinition definition;  // the shell's usual defaults
  definition.label = request.label;
  definition.url = request.url;
  definition.title = request.title;
  definition.width = request.width;
  definition.height = request.height;
  return shell_.open_window(definition);
}

}  // namespace korvel::shell::gtk
