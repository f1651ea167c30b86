// The desktop tests' host: the product's start-up and shell, with the test harness
// page embedded instead of the editor, and the watch of test_host_watch.hpp.
#include "host/run.hpp"
#include "shell/gtk/platform_gtk.hpp"
#include "shell/gtk/testing/probe_gtk.hpp"
#include "test_host_watch.hpp"

int main() {
  korvel::test_host::install_test_host_watch();
  return korvel::host::run_on(
      [] { return korvel::shell::gtk::make_platform(korvel::shell::gtk::install_probe_from_environment); });
}
