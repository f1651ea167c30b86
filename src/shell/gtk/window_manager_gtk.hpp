#pragma once
// The window and web-view services' view of the GTK shell's windows. Main thread only.
#include "shell/services/window_manager.hpp"

namespace korvel::shell::gtk {

class GtkShell;

class GtkWindowManager : public WindowManager {
 public:
  explicit GtkWindowManager(GtkShell& shell) : shell_(shell) {}
  std::vector<std::string> window_labels() const override;
  std::expected<void, std::string> close(std::string_view label) override;
  std::expected<void, std::string> create_webview_window(const WebviewWindowRequest& request) override;
  std::expected<void, std::string> set_fullscreen(std::string_view label, bool on) override;
  void exit(int code) override;

 private:
  GtkShell& shell_;
};

}  // namespace korvel::shell::gtk
