/*
 * Carries the start-up from an empty builder to a running shell, and turns a failed step into a
 * message and exit code 101. run_with fills the builder first, then builds the manifest on a
 * thread of its own, and asks for the platform only once the manifest is good. Both the thread and
 * the manifest result live on the caller's stack, which works because the caller waits for the
 * thread to end.
 */
#include <pthread.h>

#include <iostream>
#include <optional>

#include "host/invoke_handler.hpp"
#include "host/preview_folder.hpp"
#include "host/preview_state.hpp"
#include "host/run.hpp"
#include "shell/async_runtime.hpp"
#include "shell/scope.hpp"

namespace korvel::host {

namespace {
struct ThreadStart {
  const char* name;
  const std::function<void()>* body;
};
void* thread_entry(void* arg) {
  const auto* start = static_cast<const ThreadStart*>(arg);
  pthread_setname_np(pthread_self(), start->name);  // at most 15 bytes; ours fits
  (*start->body)();
  return nullptr;
}
}  // namespace

bool run_on_dedicated_thread(std::size_t stack_size, const char* name, const std::function<void()>& body) {
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) return false;
  // The platform's default stack is smaller than what the manifest builder may need.
  const bool sized = pthread_attr_setstacksize(&attr, stack_size) == 0;
  ThreadStart start{name, &body};
  pthread_t thread;
  // A size the system refuses leaves `sized` false, so no thread is started and the body never
  // runs.
  const bool created = sized && pthread_create(&thread, &attr, thread_entry, &start) == 0;
  pthread_attr_destroy(&attr);
  if (!created) return false;
  // `start` and `body` are only borrowed by the thread, so returning before this join would leave
  // it with dangling pointers.
  pthread_join(thread, nullptr);
  return true;
}

void install_own_commands(shell::Builder& builder, const std::filesystem::path& theme_file) {
  auto state = std::make_shared<PreviewState>();
  auto runtime = std::make_shared<shell::AsyncRuntime>();
  auto theme = std::make_shared<ThemeKeeper>(theme_file);
  builder.appearance(theme->appearance());
  const auto preview_folder =
      private_preview_folder(shell::resolve_path_variables(shell::system_environment()).temp);
  builder.manage(state);
  // invoke_handler takes plain references, so the closure holds the shared pointers to keep their
  // objects alive between calls.
  builder.invoke_handler(
      [state, runtime, preview_folder, theme](const shell::Invoke& call, const shell::ResponderPtr& responder) {
        return invoke_handler(call, responder, *state, *runtime, preview_folder, *theme);
      });
}

int run_with(RunDeps deps) {
  std::ostream& errors = deps.errors ? *deps.errors : std::cerr;

  shell::Builder builder = deps.make_builder();
  if (deps.install_own_commands) deps.install_own_commands(builder);
  if (deps.register_services) deps.register_services(builder);
  builder.link_interception(true);
  builder.setup([]() -> std::expected<void, std::string> { return {}; });

  // Stays empty if the runner returns true without having run the body, which the check below
  // tells apart from a build that gave an error.
  std::optional<std::expected<manifest::AppManifest, std::string>> built;
  if (!deps.run_on_manifest_thread([&] { built = deps.build_manifest(); })) {
    errors << "unable to create thread with 8MiB stack" << std::endl;
    return kFatalExitCode;
  }
  if (!built || !*built) {
    errors << "generated application context failed during its creation"
           << (built ? ": " + built->error() : std::string()) << std::endl;
    return kFatalExitCode;
  }

  // A missing factory and one that returns null end the same way.
  std::unique_ptr<shell::Platform> platform = deps.make_platform ? deps.make_platform() : nullptr;
  if (!platform) {
    errors << "error while running the application: no desktop shell in this build" << std::endl;
    return kFatalExitCode;
  }
  if (auto ran = std::move(builder).run(std::move(**built), *platform); !ran) {
    errors << "error while running the application: " << ran.error() << std::endl;
    return kFatalExitCode;
  }
  return 0;
}

}  // namespace korvel::host
