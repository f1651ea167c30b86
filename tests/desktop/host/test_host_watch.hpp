#pragma once
// What the test host adds to the product's start-up, for the desktop tests only:
//
// - Pages of the embedded files get a script message handler "korvelTestHost" that
//   answers { cmd: "windows" } with every open web view (address, page title, window
//   title and size, in the order they opened) and { cmd: "run", index, body } with
//   the value of an async function body run in the web view at that index. The
//   product's bridge has no way to look into another window; the tests need one to
//   see which page a preview window shows and when its game has drawn.
// - With KORVEL_TEST_HOST_FOLDER=<folder> set, every folder dialog that opens is
//   answered with that folder, as a user would pick it.
//
// Both are installed before the product's run(); they watch web views through a
// signal emission hook, so the shell itself is the product's, unchanged.
namespace korvel::test_host {

void install_test_host_watch();

}  // namespace korvel::test_host
