#pragma once
// The page-to-host command as the bridge hands it to handlers, and the one-shot
// answer channel back to the page's promise.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace korvel::shell {

// Where a page command came from; the permission check and the own-command
// guard both decide on these fields.
struct CallContext {
  std::string window_label;  // label of the calling window ("main", "game-preview")
  std::string origin;        // origin of the calling page, e.g. "korvel://localhost"
  bool top_frame = true;     // false for a message from a subframe
  bool embedded_page = true; // the page was served from the embedded files
};

struct Invoke {
  std::string command;   // "start_game_preview" or "plugin:fs|read_text_file"
  nlohmann::json args;   // always an object
  CallContext context;
};

// Answers a page command exactly once: resolve fulfils the page's promise with a
// JSON value, reject rejects it with a string. Safe to call from any thread.
class Responder {
 public:
  virtual ~Responder() = default;
  virtual void resolve(nlohmann::json value) = 0;
  virtual void reject(std::string message) = 0;
};
using ResponderPtr = std::shared_ptr<Responder>;

// Returns true when it handled (or took over) the command.
using InvokeHandler = std::function<bool(const Invoke&, const ResponderPtr&)>;

}  // namespace korvel::shell
