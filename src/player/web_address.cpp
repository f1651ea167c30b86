/*
 * Decides whether a text is an http or https address with a host and answers it in the parser's
 * spelling. web_address goes through the text once: next_code_point decodes, is_invisible filters,
 * and the rest is copied as ASCII with escapes. Only that copy reaches the URL parser.
 */
#include "player/web_address.hpp"

#include <cstdint>
#include <optional>
#include <utility>

#include <boost/url.hpp>

namespace korvel::player {

namespace {

// The next code point of valid UTF-8 at `at`, moving `at` past it; nothing for an
// invalid sequence.
std::optional<char32_t> next_code_point(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(at);
  std::size_t length = lead < 0x80 ? 1 : lead >= 0xc2 && lead <= 0xdf ? 2 : lead >= 0xe0 && lead <= 0xef ? 3
                                     : lead >= 0xf0 && lead <= 0xf4 ? 4 : 0;
  if (length == 0 || at + length > text.size()) return std::nullopt;
  // Keeps the lead byte's own bits: for length 2 the mask is 0xff >> 3 = 0x1f, so c3 gives 3, and
  // a9 after it makes (3 << 6) | 0x29 = 0xe9.
  char32_t point = length == 1 ? lead : lead & (0xff >> (length + 1));
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(at + k) & 0xc0) != 0x80) return std::nullopt;
    point = (point << 6) | (byte(at + k) & 0x3f);
  }
  // Overlong forms, surrogates and points past U+10FFFF are not UTF-8.
  constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
  // The table is indexed by length: e0 80 80 decodes to 0, below the 0x800 that three bytes must
  // reach.
  if (point < kShortest[length] || (point >= 0xd800 && point <= 0xdfff) || point > 0x10ffff) return std::nullopt;
  at += length;
  return point;
}

// The controls (C0 with the blank, DEL, C1), Unicode's white space (Zs, Zl, Zp) and its
// format characters (Cf), as ranges of code points.
constexpr std::pair<char32_t, char32_t> kInvisible[] = {
    {0x0000, 0x0020},   {0x007f, 0x00a0},   {0x00ad, 0x00ad},   {0x0600, 0x0605},   {0x061c, 0x061c},
    {0x06dd, 0x06dd},   {0x070f, 0x070f},   {0x0890, 0x0891},   {0x08e2, 0x08e2},   {0x1680, 0x1680},
    {0x180e, 0x180e},   {0x2000, 0x200f},   {0x2028, 0x202f},   {0x205f, 0x2064},   {0x2066, 0x206f},
    {0x3000, 0x3000},   {0xfeff, 0xfeff},   {0xfff9, 0xfffb},   {0x110bd, 0x110bd}, {0x110cd, 0x110cd},
    {0x13430, 0x1343f}, {0x1bca0, 0x1bca3}, {0x1d173, 0x1d17a}, {0xe0001, 0xe0001}, {0xe0020, 0xe007f},
};

bool is_invisible(char32_t point) {
  for (const auto& [first, last] : kInvisible) {
    if (point >= first && point <= last) return true;
  }
  return false;
}

}  // namespace

std::expected<std::string, std::string> web_address(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string ascii;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = at;
    const auto point = next_code_point(text, at);
    if (!point) return std::unexpected("an address that is not UTF-8 text");
    if (is_invisible(*point)) return std::unexpected("an address with a control character, white space or an invisible character");
    // at is already past the character, so start to at are its bytes. A percent sign is ASCII and
    // copied as it is, so existing escapes are not escaped again.
    for (std::size_t k = start; k < at; ++k) {
      const auto byte = static_cast<unsigned char>(text[k]);
      if (byte < 0x80) {
        ascii.push_back(static_cast<char>(byte));
      } else {
        ascii += '%';
        ascii += kHex[byte >> 4];
        ascii += kHex[byte & 0xf];
      }
    }
  }
  // A scheme is required here, so "example.com" fails.
  const auto parsed = boost::urls::parse_uri(ascii);
  if (!parsed) return std::unexpected("not a web address");
  const auto scheme = parsed->scheme_id();
  if (scheme != boost::urls::scheme::http && scheme != boost::urls::scheme::https)
    return std::unexpected("only http and https addresses are opened");
  if (!parsed->has_authority() || parsed->encoded_host().empty()) return std::unexpected("an address without a host");
  // parsed only views ascii; this copy owns its text and can be changed.
  boost::urls::url written(*parsed);
  written.normalize_scheme();
  return std::string(written.buffer());
}

}  // namespace korvel::player
