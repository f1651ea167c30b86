#pragma once
// The shell's refusal texts, shared by the bridge, the permission check and the
// argument readers so the page always sees the same wording.
#include <string>
#include <string_view>

namespace korvel::shell {

inline std::string command_not_found(std::string_view command) {
  return "Command " + std::string(command) + " not found";
}
inline std::string command_not_allowed(std::string_view command) {
  return std::string(command) + " not allowed";
}
inline std::string missing_argument(std::string_view command, std::string_view key) {
  return "invalid args `" + std::string(key) + "` for command `" + std::string(command) +
         "`: command " + std::string(command) + " missing required key " + std::string(key);
}
inline std::string mistyped_argument(std::string_view command, std::string_view key, std::string_view expected) {
  return "invalid args `" + std::string(key) + "` for command `" + std::string(command) +
         "`: invalid type, expected " + std::string(expected);
}

}  // namespace korvel::shell
