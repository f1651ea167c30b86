/*
 * Runs web_address over one table, where a row with a written form must be answered with exactly
 * that text and a row without one must be refused, for whatever reason.
 */
#include "player/web_address.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace korvel::player {
namespace {

TEST(WebAddress, AnswersTheAddressAsTheParserWritesItBackOrRefusesIt) {
  const struct {
    std::string text;
    std::optional<std::string> written;  // nothing: refused
  } cases[] = {
      {"https://example.com/a?b=1#c", "https://example.com/a?b=1#c"},
      {"HTTP://example.com/", "http://example.com/"},
      {"http://127.0.0.1:8080/x", "http://127.0.0.1:8080/x"},
      {"http://[::1]/", "http://[::1]/"},
      {"https://example.com/caf\u00e9", "https://example.com/caf%C3%A9"},
      {"https://example.com/%E2%80%8B", "https://example.com/%E2%80%8B"},  // already escaped: seen as such
      {"http:/path", std::nullopt},
      {"http:path", std::nullopt},
      {"http://", std::nullopt},
      {"http:///x", std::nullopt},
      {"ftp://example.com/", std::nullopt},
      {"example.com", std::nullopt},
      {"https://example.com/%zz", std::nullopt},
      {"https://example.com/\x80", std::nullopt},  // not UTF-8
      {"https://example.com/\xed\xa0\x80", std::nullopt},  // a surrogate half
      {"https://example.com/a b", std::nullopt},
      {"https://example.com/\u00ad", std::nullopt},
      {"https://example.com/\u200b", std::nullopt},
      {"https://example.com/\u2060", std::nullopt},
      {"https://example.com/\u200e", std::nullopt},
      {"https://example.com/\u202e", std::nullopt},
      {"https://example.com/\u2066", std::nullopt},
      {"https://example.com/\u180e", std::nullopt},
      {"https://example.com/\ufeff", std::nullopt},
      {"https://example.com/\U000e0041", std::nullopt},  // a tag character
      {"https://example.com/\u3000", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto written = web_address(c.text);
    if (c.written) {
      // Ends the test on an unexpected refusal, because the next line reads the value.
      ASSERT_TRUE(written) << written.error();
      EXPECT_EQ(*written, *c.written);
    } else {
      // The streamed value is read only when the expectation fails, which is just when there is
      // one.
      EXPECT_FALSE(written) << *written;
    }
  }
}

}  // namespace
}  // namespace korvel::player
