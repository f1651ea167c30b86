#pragma once
// The host's one piece of state of its own: the handle of the running preview
// server task. The lock is held only to take, abort or store the handle, never
// while waiting for anything.
#include <mutex>
#include <optional>

#include "shell/async_runtime.hpp"

namespace korvel::host {

struct PreviewState {
  std::mutex mutex;
  std::optional<shell::TaskHandle> server_task;
};

}  // namespace korvel::host
