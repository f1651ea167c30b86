#pragma once
// The host's start-up: hands the shell its managed state, its own command handler,
// the fs, dialog and opener services and the manifest, then runs the shell.
#include <cstddef>
#include <expected>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "manifest/app_manifest.hpp"
#include "shell/app.hpp"

namespace korvel::host {

inline constexpr std::size_t kManifestThreadStack = 8388608;  // 8 MiB
inline constexpr const char* kManifestThreadName = "gen-app-context";
inline constexpr int kFatalExitCode = 101;

// Runs body on a new thread with exactly stack_size bytes of stack and the given
// name, and waits for it to end. False when the thread could not be created.
bool run_on_dedicated_thread(std::size_t stack_size, const char* name, const std::function<void()>& body);

// Registers the empty managed PreviewState and installs invoke_handler, which runs
// start_game_preview on an asynchronous runtime of its own. The windows take the
// theme remembered in `theme_file` (dark when it is empty or holds none), and
// set_theme remembers it there.
void install_own_commands(shell::Builder& builder, const std::filesystem::path& theme_file = {});

// The pieces of start-up that differ between the program and its tests.
struct RunDeps {
  std::function<shell::Builder()> make_builder = [] { return shell::Builder{}; };
  std::function<void(shell::Builder&)> install_own_commands = [](shell::Builder& builder) {
    host::install_own_commands(builder);
  };
  // Registers the file, dialog and opener services, in this order.
  std::function<void(shell::Builder&)> register_services;
  std::function<std::expected<manifest::AppManifest, std::string>()> build_manifest = manifest::build_app_manifest;
  std::function<bool(const std::function<void()>&)> run_on_manifest_thread = [](const std::function<void()>& body) {
    return run_on_dedicated_thread(kManifestThreadStack, kManifestThreadName, body);
  };
  std::function<std::unique_ptr<shell::Platform>()> make_platform;
  std::ostream* errors = nullptr;  // nullptr: standard error
};

// The start-up sequence; returns the process exit code (101 on a fatal stop).
int run_with(RunDeps deps);

// The program's start-up over the GTK shell.
int run();
// The same start-up over another platform (test hosts add their watch to the shell).
int run_on(std::function<std::unique_ptr<shell::Platform>()> make_platform);

}  // namespace korvel::host
