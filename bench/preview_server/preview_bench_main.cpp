// Starts the preview server on a folder through the same command the editor uses,
// prints the port on one line and serves until standard input closes.
#include <cstdlib>
#include <iostream>
#include <string>

#include "host/preview_commands.hpp"
#include "host/preview_state.hpp"
#include "shell/async_runtime.hpp"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: korvel-preview-bench <gameDir> [workers]\n";
    return 2;
  }
  const std::size_t workers = argc == 3 ? std::strtoul(argv[2], nullptr, 10) : 0;
  // The state outlives the runtime, as in the program.
  korvel::host::PreviewState state;
  korvel::shell::AsyncRuntime runtime(workers);
  const auto port = korvel::host::start_game_preview(argv[1], state, runtime);
  if (!port) {
    std::cerr << "korvel-preview-bench: " << port.error() << '\n';
    return 1;
  }
  std::cout << *port << std::endl;
  for (std::string line; std::getline(std::cin, line);) {
  }
  korvel::host::stop_game_preview(state);
  return 0;
}
