#include "shell/gtk/platform_gtk.hpp"

#include <gtk/gtk.h>

#include "shell/gtk/gtk_shell.hpp"

namespace korvel::shell::gtk {

namespace {

class GtkPlatform final : public Platform {
 public:
  explicit GtkPlatform(std::function<void(GtkShell&)> prepare) : prepare_(std::move(prepare)) {}

  std::expected<void, std::string> run(Application app) override {
    // The window class the desktop entry's StartupWMClass names.
    g_set_prgname("korvel");
    g_set_application_name(app.manifest.product_name.c_str());
    if (!gtk_init_check(nullptr, nullptr)) return std::unexpected("cannot open a display for the window");
    GtkShell shell(std::move(app));
    if (prepare_) prepare_(shell);
    return shell.run();
  }

 private:
  std::function<void(GtkShell&)> prepare_;
};

}  // namespace

std::unique_ptr<Platform> make_platform(std::function<void(GtkShell&)> prepare) {
  return std::make_unique<GtkPlatform>(std::move(prepare));
}

}  // namespace korvel::shell::gtk
