#pragma once
// A responder that keeps what a command answered on the caller's thread, for tests that call a
// command handler directly.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "shell/invoke.hpp"

namespace korvel::shell::testing {

struct RecordedAnswer : Responder {
  std::optional<nlohmann::json> value;
  std::optional<std::string> error;
  int answers = 0;
  void resolve(nlohmann::json v) override {
    ++answers;
    value = std::move(v);
  }
  void reject(std::string message) override {
    ++answers;
    error = std::move(message);
  }
};

}  // namespace korvel::shell::testing
