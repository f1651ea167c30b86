#include "shell/services/file_io.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace korvel::shell {
namespace {

TEST(DecodeUtf8Lossy, KeepsValidTextAndReplacesEachBadSequenceOnce) {
  const std::string fffd = "\xEF\xBF\xBD";
  const struct {
    std::string bytes;
    std::string text;
  } cases[] = {
      {"plain", "plain"},
      {"\xC3\xBC\xE2\x82\xAC\xF0\x9F\x8E\xAE", "\xC3\xBC\xE2\x82\xAC\xF0\x9F\x8E\xAE"},  // ü € 🎮
      {"caf\xE9", "caf" + fffd},                                                         // Latin-1 é
      {"\xE2\x82", fffd},                                                                // cut short at the end
      {"\xE2\x82x", fffd + "x"},                                                         // cut short in the middle
      {"\xC0\xAF", fffd + fffd},                                                         // overlong "/"
      {"\xED\xA0\x80", fffd + fffd + fffd},                                              // a surrogate half
      {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},                                   // above U+10FFFF
      {"\xFF", fffd},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const auto& c : cases) {
    const auto text = decode_utf8_lossy(c.bytes);
    EXPECT_EQ(text, c.text) << nlohmann::json(text).dump();
    EXPECT_NO_THROW((void)nlohmann::json(text).dump()) << "the answer must serialise";
  }
}

}  // namespace
}  // namespace korvel::shell
