#pragma once
// An EnvLookup over a fixed set of variables, so tests choose HOME and TMPDIR.
#include <map>
#include <string>

#include "shell/scope.hpp"

namespace korvel::shell::testing {

inline EnvLookup fixed_environment(std::map<std::string, std::string, std::less<>> values) {
  return [values = std::move(values)](std::string_view name) -> std::optional<std::string> {
    auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->second;
  };
}

}  // namespace korvel::shell::testing
