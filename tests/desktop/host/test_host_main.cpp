// The desktop tests' host: the product's start-up and shell, with the test harness
// page embedded instead of the editor, and the watch of test_host_watch.hpp.
#include "host/run.hpp"
#include "test_host_watch.hpp"

int main() {
  korvel::test_host::install_test_host_watch();
  return korvel::host::run();
}
