// The editor executable with the shell's probe (see probe_gtk.hpp), for the desktop
// tests that look at the real editor page.
#include "host/run.hpp"
#include "shell/gtk/platform_gtk.hpp"
#include "shell/gtk/testing/probe_gtk.hpp"

int main() {
  return korvel::host::run_on(
      [] { return korvel::shell::gtk::make_platform(korvel::shell::gtk::install_probe_from_environment); });
}
