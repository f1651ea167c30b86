#include "shell/gtk/platform_gtk.hpp"

#include <gtk/gtk.h>

#include <cstdlib>
#include <optional>

#include "shell/gtk/gtk_shell.hpp"

namespace korvel::shell::gtk {

namespace {

class GtkPlatform final : public Platform {
 public:
  GtkPlatform(std::function<void(GtkShell&)> prepare, std::string program)
      : prepare_(std::move(prepare)), program_(std::move(program)) {}

  std::expected<void, std::string> run(Application app) override {
    // The window class the desktop entry's StartupWMClass names.
    g_set_prgname(program_.c_str());
    g_set_application_name(app.manifest.product_name.c_str());
    if (!gtk_init_check(nullptr, nullptr)) return std::unexpected("cannot open a display for the window");
    std::optional<int> exit_code;
    {
      GtkShell shell(std::move(app));
      if (prepare_) prepare_(shell);
      if (auto ran = shell.run(); !ran) return ran;
      exit_code = shell.requested_exit();
    }
    // The page asked for another status than a plain end; its windows and web views
    // are gone by now, so the process can end at once.
    if (exit_code && *exit_code != 0) std::exit(*exit_code);
    return {};
  }

 private:
  std::function<void(GtkShell&)> prepare_;
  std::string program_;
};

}  // namespace

std::unique_ptr<Platform> make_platform(std::function<void(GtkShell&)> prepare, std::string program) {
  return std::make_unique<GtkPlatform>(std::move(prepare), std::move(program));
}

}  // namespace korvel::shell::gtk
