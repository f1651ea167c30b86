#pragma once
// Typed readers over a page command's argument object. Each answers the value or the
// shell's argument refusal naming the command and the key, so a command body never
// runs on a missing or mistyped argument. A JSON null counts as absent: the page's
// `undefined` members are dropped and its `null` means "not given" too.
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace korvel::shell {

template <class T>
using ArgResult = std::expected<T, std::string>;

ArgResult<std::string> require_string(std::string_view command, const nlohmann::json& args, std::string_view key);
ArgResult<std::optional<std::string>> optional_string(std::string_view command, const nlohmann::json& args,
                                                      std::string_view key);
ArgResult<std::optional<bool>> optional_bool(std::string_view command, const nlohmann::json& args,
                                             std::string_view key);
ArgResult<std::optional<double>> optional_number(std::string_view command, const nlohmann::json& args,
                                                 std::string_view key);
// Bytes as the bridge hands them over from a page's Uint8Array or ArrayBuffer, or a
// JSON array of integers 0..255.
ArgResult<std::vector<std::uint8_t>> require_bytes(std::string_view command, const nlohmann::json& args,
                                                   std::string_view key);
ArgResult<std::vector<std::string>> require_string_list(std::string_view command, const nlohmann::json& args,
                                                        std::string_view key);
// A nested options object; an empty object when absent.
ArgResult<nlohmann::json> optional_object(std::string_view command, const nlohmann::json& args, std::string_view key);

}  // namespace korvel::shell
