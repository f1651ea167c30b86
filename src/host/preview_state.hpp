#pragma once
// The host's one piece of state of its own: the handle of the running preview
// server task, with its port and the gate its answers wait at while the page fills
// its folder. The lock is held only to take, abort or store them, never while
// waiting for anything.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

#include "preview/fill_gate.hpp"
#include "shell/async_runtime.hpp"

namespace korvel::host {

struct PreviewState {
  std::mutex mutex;
  std::optional<shell::TaskHandle> server_task;
  std::uint16_t port = 0;
  std::shared_ptr<preview::FillGate> fill_gate;  // none: the server answers at once
};

}  // namespace korvel::host
