// KorvelPlayer's process entry over the GTK shell.
#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "player/player.hpp"
#include "shell/gtk/platform_gtk.hpp"
#include "shell/gtk/system_services_gtk.hpp"
#ifdef KORVEL_PLAYER_TEST_SEAMS
#include "shell/gtk/testing/probe_gtk.hpp"
#endif

namespace {

void show_alert(const std::string& message) {
  using namespace korvel;
#ifdef KORVEL_PLAYER_TEST_SEAMS
  // The desktop tests' build records the alert instead of waiting for someone to answer it.
  if (const char* file = std::getenv("KORVEL_PLAYER_ALERT_FILE"); file && *file) {
    std::ofstream(file) << nlohmann::json{{"title", player::kAlertTitle}, {"message", message}}.dump() << "\n";
    return;
  }
#endif
  if (!shell::gtk::open_display()) return;  // the message went to the standard error stream
  shell::MessageDialogOptions alert;
  alert.message = message;
  alert.title = std::string(player::kAlertTitle);
  alert.kind = shell::MessageKind::error;
  shell::gtk::make_dialog_provider()->show_message(alert);
}

}  // namespace

int main() {
  using namespace korvel;
  player::PlayerDeps deps;
  deps.folder = player::executable_folder();
  deps.alert = show_alert;
  deps.opener = shell::gtk::make_opener();
#ifdef KORVEL_PLAYER_TEST_SEAMS
  deps.make_platform = [] {
    return shell::gtk::make_platform(shell::gtk::install_probe_from_environment, std::string(player::kPlayerProgram));
  };
#else
  deps.make_platform = [] { return shell::gtk::make_platform({}, std::string(player::kPlayerProgram)); };
#endif
  return player::run_player(std::move(deps));
}
