#include "host/run.hpp"

#include "host/theme.hpp"

#include "shell/gtk/platform_gtk.hpp"
#include "shell/gtk/system_services_gtk.hpp"
#include "shell/scope.hpp"
#include "shell/services/dialog_service.hpp"
#include "shell/services/fs_service.hpp"
#include "shell/services/opener_service.hpp"

namespace korvel::host {

int run() { return run_on([] { return shell::gtk::make_platform(); }); }

int run_on(std::function<std::unique_ptr<shell::Platform>()> make_platform) {
  RunDeps deps;
  deps.install_own_commands = [](shell::Builder& builder) {
    install_own_commands(builder, remembered_theme_file(shell::gtk::user_config_folder()));
  };
  deps.register_services = [](shell::Builder& builder) {
    // One live file scope for the three services: what the user picks in a dialog
    // becomes reachable by the file service and the opener.
    const auto scope = manifest::build_global_scope();
    const auto folders = shell::resolve_path_variables(shell::system_environment());
    auto files = shell::FsScope::from_global_scope(scope, folders);
    builder.service(shell::make_fs_service(files))
        .service(shell::make_dialog_service(shell::gtk::make_dialog_provider(), files, folders))
        .service(shell::make_opener_service(shell::gtk::make_opener(), shell::UrlScope::from_global_scope(scope), files));
  };
  deps.make_platform = std::move(make_platform);
  return run_with(std::move(deps));
}

}  // namespace korvel::host
