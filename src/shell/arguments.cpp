/*
 * Turns single members of a command's JSON arguments into C++ values or refusal texts. Each reader
 * looks its key up through one helper, then checks the JSON type before converting, because the
 * library's get throws on a wrong type. An absent key is a refusal for the required readers and an
 * empty value for the optional ones. Nothing is kept between calls.
 */
#include "shell/arguments.hpp"

#include <cmath>

#include "shell/refusals.hpp"

namespace korvel::shell {

namespace {
using nlohmann::json;

// The member, or nullptr when absent or null.
const json* member(const json& args, std::string_view key) {
  // Arguments that are an array or null have no members, so each key simply reads as absent.
  if (!args.is_object()) return nullptr;
  auto it = args.find(key);
  if (it == args.end() || it->is_null()) return nullptr;
  // The pointer leads into args and holds only while args lives unchanged; the readers copy the
  // value out before returning.
  return &*it;
}
}  // namespace

ArgResult<std::string> require_string(std::string_view command, const json& args, std::string_view key) {
  const json* value = member(args, key);
  if (value == nullptr) return std::unexpected(missing_argument(command, key));
  if (!value->is_string()) return std::unexpected(mistyped_argument(command, key, "a string"));
  return value->get<std::string>();
}

ArgResult<std::optional<std::string>> optional_string(std::string_view command, const json& args,
                                                      std::string_view key) {
  const json* value = member(args, key);
  // Absence is a success holding an empty optional, which callers can tell apart from a refusal.
  if (value == nullptr) return std::optional<std::string>();
  if (!value->is_string()) return std::unexpected(mistyped_argument(command, key, "a string"));
  return value->get<std::string>();
}

ArgResult<std::optional<bool>> optional_bool(std::string_view command, const json& args, std::string_view key) {
  const json* value = member(args, key);
  if (value == nullptr) return std::optional<bool>();
  if (!value->is_boolean()) return std::unexpected(mistyped_argument(command, key, "a boolean"));
  return value->get<bool>();
}

ArgResult<std::optional<double>> optional_number(std::string_view command, const json& args, std::string_view key) {
  const json* value = member(args, key);
  if (value == nullptr) return std::optional<double>();
  if (!value->is_number()) return std::unexpected(mistyped_argument(command, key, "a number"));
  const double number = value->get<double>();
  // A json number built in code can be NaN or infinite and still pass is_number.
  if (!std::isfinite(number)) return std::unexpected(mistyped_argument(command, key, "a finite number"));
  return number;
}

ArgResult<std::vector<std::uint8_t>> require_bytes(std::string_view command, const json& args, std::string_view key) {
  const json* value = member(args, key);
  if (value == nullptr) return std::unexpected(missing_argument(command, key));
  // Binary is a JSON type of its own in this library and fails is_array, so it has to be handled
  // first.
  if (value->is_binary()) return std::vector<std::uint8_t>(value->get_binary().begin(), value->get_binary().end());
  if (!value->is_array()) return std::unexpected(mistyped_argument(command, key, "an array of bytes"));
  std::vector<std::uint8_t> bytes;
  bytes.reserve(value->size());
  for (const auto& element : *value) {
    // The library stores integers as signed or unsigned, and both forms are accepted. 256 and -1
    // fail the bounds, and 1.5 is a float, so it matches neither test.
    const bool is_byte =
        (element.is_number_unsigned() && element.get<std::uint64_t>() <= 255) ||
        (element.is_number_integer() && element.get<std::int64_t>() >= 0 && element.get<std::int64_t>() <= 255);
    if (!is_byte) return std::unexpected(mistyped_argument(command, key, "an array of bytes"));
    bytes.push_back(static_cast<std::uint8_t>(element.get<std::uint64_t>()));
  }
  return bytes;
}

ArgResult<std::vector<std::string>> require_string_list(std::string_view command, const json& args,
                                                        std::string_view key) {
  const json* value = member(args, key);
  if (value == nullptr) return std::unexpected(missing_argument(command, key));
  if (!value->is_array()) return std::unexpected(mistyped_argument(command, key, "an array of strings"));
  std::vector<std::string> list;
  for (const auto& element : *value) {
    // One wrong element refuses the whole list, so a caller never gets part of it.
    if (!element.is_string()) return std::unexpected(mistyped_argument(command, key, "an array of strings"));
    list.push_back(element.get<std::string>());
  }
  return list;
}

ArgResult<json> optional_object(std::string_view command, const json& args, std::string_view key) {
  const json* value = member(args, key);
  // The empty object can be passed back to these readers as args, where each key then reads as
  // absent.
  if (value == nullptr) return json::object();
  if (!value->is_object()) return std::unexpected(mistyped_argument(command, key, "an object"));
  return *value;
}

}  // namespace korvel::shell
