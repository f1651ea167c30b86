/*
 * Builds three command tables over one WindowManager: one for windows, one that ends the
 * application, and one that opens and lists web views. Commands that take arguments check them
 * before asking the manager to act, and an error from the manager becomes text naming the step and
 * its target. CallContext supplies the calling window's label, which close uses as its default and
 * set_fullscreen as its fixed target.
 */
#include "shell/services/window_service.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "shell/arguments.hpp"
#include "shell/refusals.hpp"
#include "shell/services/command_errors.hpp"

namespace korvel::shell {

namespace {
using nlohmann::json;

// Accepts letters, digits and the four marks below. The empty check is needed because all_of is
// true for an empty range.
bool valid_label(std::string_view label) {
  return !label.empty() && std::all_of(label.begin(), label.end(), [](char c) {
    // isalnum is undefined for negative values other than EOF, which a plain char can hold for
    // bytes above 127.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '/' || c == ':';
  });
}

// Tells three cases apart: an error from reading the argument is passed on, an absent value gives
// the fallback, and zero or less is refused rather than replaced. So a width of 0 fails, while no
// width gives 800.
ArgResult<double> size_argument(const json& args, std::string_view key, double fallback) {
  auto value = optional_number("create_webview_window", args, key);
  if (!value) return std::unexpected(value.error());
  if (!*value) return fallback;
  if (**value <= 0) return std::unexpected(mistyped_argument("create_webview_window", key, "a positive number"));
  return **value;
}
}  // namespace

Service make_window_service(std::shared_ptr<WindowManager> windows) {
  Service service{.name = "window", .commands = {}};
  auto& c = service.commands;

  c["get_all_windows"] = [windows](const json&, const CallContext&) -> CommandResult {
    return json(windows->window_labels());
  };

  c["close"] = [windows](const json& args, const CallContext& context) -> CommandResult {
    auto label = optional_string("close", args, "label");
    if (!label) return std::unexpected(label.error());
    // Without a label, the window that made the call is the one closed.
    const std::string target = label->value_or(context.window_label);
    if (auto closed = windows->close(target); !closed) {
      return std::unexpected(step_failed("close", "close window", target, closed.error()));
    }
    return json(nullptr);
  };

  c["set_fullscreen"] = [windows](const json& args, const CallContext& context) -> CommandResult {
    auto value = optional_bool("set_fullscreen", args, "value");
    if (!value) return std::unexpected(value.error());
    // Read as optional, yet required: leaving it out is refused, so there is no default state to
    // switch to by accident.
    if (!*value) return std::unexpected(missing_argument("set_fullscreen", "value"));
    // The target is the calling window; a label in the arguments isn't read.
    if (auto switched = windows->set_fullscreen(context.window_label, **value); !switched) {
      return std::unexpected(step_failed("set_fullscreen", "switch full screen", context.window_label, switched.error()));
    }
    return json(nullptr);
  };
  return service;
}

Service make_process_service(std::shared_ptr<WindowManager> windows) {
  Service service{.name = "process", .commands = {}};
  service.commands["exit"] = [windows](const json& args, const CallContext&) -> CommandResult {
    auto code = optional_number("exit", args, "code");
    if (!code) return std::unexpected(code.error());
    // Leaving out the code means exit status 0.
    const double wanted = code->value_or(0);
    // An exit status is a small integer; anything else would be cut to another one.
    if (wanted < 0 || wanted > 255 || wanted != std::floor(wanted)) {
      return std::unexpected(mistyped_argument("exit", "code", "an integer from 0 to 255"));
    }
    // The range and whole-number checks above make this cast exact.
    windows->exit(static_cast<int>(wanted));
    return json(nullptr);
  };
  return service;
}

Service make_webview_service(std::shared_ptr<WindowManager> windows) {
  Service service{.name = "webview", .commands = {}};
  auto& c = service.commands;

  c["create_webview_window"] = [windows](const json& args, const CallContext&) -> CommandResult {
    constexpr std::string_view command = "create_webview_window";
    auto label = require_string(command, args, "label");
    if (!label) return std::unexpected(label.error());
    auto url = require_string(command, args, "url");
    if (!url) return std::unexpected(url.error());
    auto title = optional_string(command, args, "title");
    if (!title) return std::unexpected(title.error());
    auto width = size_argument(args, "width", 800);
    if (!width) return std::unexpected(width.error());
    auto height = size_argument(args, "height", 600);
    if (!height) return std::unexpected(height.error());
    if (!valid_label(*label)) {
      return std::unexpected(std::string(command) + ": invalid window label \"" + *label + "\"");
    }
    // A second window under a taken label would inherit that label's grants.
    const auto open = windows->window_labels();
    if (std::find(open.begin(), open.end(), *label) != open.end()) {
      return std::unexpected(std::string(command) + ": a window with label \"" + *label + "\" already exists");
    }
    // label and url are moved out here, so the error below must read request.label, not *label.
    WebviewWindowRequest request{.label = std::move(*label),
                                 .url = std::move(*url),
                                 .title = title->value_or(""),
                                 .width = *width,
                                 .height = *height};
    if (auto created = windows->create_webview_window(request); !created) {
      return std::unexpected(step_failed(command, "create window", request.label, created.error()));
    }
    return json(nullptr);
  };

  c["get_all_webviews"] = [windows](const json&, const CallContext&) -> CommandResult {
    json list = json::array();
    // Each window has one web view that shares its label, so both keys carry the same value.
    for (const auto& label : windows->window_labels()) list.push_back({{"label", label}, {"windowLabel", label}});
    return list;
  };
  return service;
}

}  // namespace korvel::shell
