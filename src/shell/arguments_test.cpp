/*
 * Runs the argument readers over JSON objects built in code, first with values they accept and
 * then with ones they refuse. Expected refusals come from the same functions the readers call, so
 * these tests settle which refusal, command and key are reported, but not the wording.
 */
#include "shell/arguments.hpp"

#include <gtest/gtest.h>

#include "shell/refusals.hpp"

namespace korvel::shell {
namespace {

using nlohmann::json;

TEST(Arguments, ReadPresentValuesAndTreatNullAsAbsent) {
  // The library reads a braced list as an object when each element is a pair starting with a
  // string, and otherwise as an array. So "paths" is an array of two strings, while the doubled
  // braces make "options" an object. The plain int literals in "data" are stored as signed
  // numbers, which takes require_bytes through its signed check.
  const json args = {{"path", "/a"},
                     {"recursive", true},
                     {"width", 640},
                     {"data", {0, 127, 255}},
                     {"title", nullptr},
                     {"paths", {"a", "b"}},
                     {"options", {{"recursive", false}}}};
  EXPECT_EQ(require_string("read_text_file", args, "path").value(), "/a");
  EXPECT_EQ(optional_bool("mkdir", args, "recursive").value(), true);
  EXPECT_EQ(optional_bool("mkdir", args, "missing").value(), std::nullopt);
  EXPECT_EQ(optional_number("create_webview_window", args, "width").value(), 640.0);
  EXPECT_EQ(require_bytes("write_file", args, "data").value(), (std::vector<std::uint8_t>{0, 127, 255}));
  // "title" is present but null, and must read like a key that is not there.
  EXPECT_EQ(optional_string("open", args, "title").value(), std::nullopt);
  EXPECT_EQ(require_string_list("join", args, "paths").value(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(optional_object("remove", args, "options").value(), (json{{"recursive", false}}));
  EXPECT_EQ(optional_object("remove", args, "absent").value(), json::object());
}

TEST(Arguments, RefusalsNameTheCommandAndTheKey) {
  // The byte lists each break one rule: 256 is one above the top, -1 is one below the bottom, and
  // 1.5 is no integer. In "list" the first element is good, so the refusal must come from the
  // second.
  const json args = {{"path", 42},        {"flag", "yes"}, {"count", "3"},     {"bytes", {1, 256}}, {"negative", {-1}},
                     {"fraction", {1.5}}, {"text", "abc"}, {"list", {"a", 1}}, {"options", "x"},    {"title", nullptr}};
  struct Case {
    ArgResult<bool> result;  // only the refusal is compared
    std::string expected;
  };
  // The readers return different value types, so each result is reduced to one common type to fit
  // a single table. An unexpected success becomes true and is caught by the loop below.
  auto refusal_of = [](const auto& result) -> ArgResult<bool> {
    if (result) return true;
    return std::unexpected(result.error());
  };
  const Case cases[] = {
      {refusal_of(require_string("read_text_file", json::object(), "path")),
       missing_argument("read_text_file", "path")},
      {refusal_of(require_string("read_text_file", args, "title")), missing_argument("read_text_file", "title")},
      {refusal_of(require_string("read_text_file", args, "path")),
       mistyped_argument("read_text_file", "path", "a string")},
      {refusal_of(optional_bool("mkdir", args, "flag")), mistyped_argument("mkdir", "flag", "a boolean")},
      {refusal_of(optional_number("create_webview_window", args, "count")),
       mistyped_argument("create_webview_window", "count", "a number")},
      {refusal_of(require_bytes("write_file", args, "bytes")),
       mistyped_argument("write_file", "bytes", "an array of bytes")},
      {refusal_of(require_bytes("write_file", args, "negative")),
       mistyped_argument("write_file", "negative", "an array of bytes")},
      {refusal_of(require_bytes("write_file", args, "fraction")),
       mistyped_argument("write_file", "fraction", "an array of bytes")},
      {refusal_of(require_bytes("write_file", args, "text")),
       mistyped_argument("write_file", "text", "an array of bytes")},
      {refusal_of(require_bytes("write_file", args, "absent")), missing_argument("write_file", "absent")},
      {refusal_of(require_string_list("join", args, "list")), mistyped_argument("join", "list", "an array of strings")},
      {refusal_of(optional_object("remove", args, "options")), mistyped_argument("remove", "options", "an object")},
  };
  for (const auto& c : cases) {
    // This must stop the test on an unexpected success, because calling error() on a result that
    // holds a value is undefined.
    ASSERT_FALSE(c.result.has_value()) << c.expected;
    EXPECT_EQ(c.result.error(), c.expected);
  }
}

TEST(Arguments, AnArgumentObjectThatIsNoObjectHasNoKeys) {
  // An empty array stands in for the object here and null does below: a required key is then
  // reported as missing, not mistyped, and an optional one is empty.
  EXPECT_EQ(require_string("exists", json::array(), "path").error(), missing_argument("exists", "path"));
  EXPECT_EQ(optional_bool("exists", json(nullptr), "recursive").value(), std::nullopt);
}

}  // namespace
}  // namespace korvel::shell
