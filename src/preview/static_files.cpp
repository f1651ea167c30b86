#include "preview/static_files.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <system_error>
#include <utility>

#include <boost/asio/buffer.hpp>
#include <boost/beast/core/file.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/optional.hpp>

#include "preview/content_types.hpp"

namespace korvel::preview {
namespace {

namespace beast = boost::beast;
namespace fs = std::filesystem;

// A body that sends one slice of an open file, read in chunks, so a byte range of
// a large audio or video file never sits in memory whole.
struct FileSliceBody {
  struct value_type {
    beast::file file;
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
  };

  static std::uint64_t size(const value_type& body) { return body.length; }

  class writer {
   public:
    using const_buffers_type = boost::asio::const_buffer;

    template <bool isRequest, class Fields>
    writer(http::header<isRequest, Fields>&, value_type& body) : body_(body) {}

    void init(beast::error_code& ec) {
      remaining_ = body_.length;
      body_.file.seek(body_.offset, ec);
    }

    boost::optional<std::pair<const_buffers_type, bool>> get(beast::error_code& ec) {
      const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(remaining_, chunk_.size()));
      if (wanted == 0) {
        ec = {};
        return boost::none;
      }
      const std::size_t got = body_.file.read(chunk_.data(), wanted, ec);
      if (ec) {
        return boost::none;
      }
      if (got == 0) {
        // The file shrank after its size was announced.
        ec = http::error::short_read;
        return boost::none;
      }
      remaining_ -= got;
      return std::pair<const_buffers_type, bool>{{chunk_.data(), got}, remaining_ > 0};
    }

   private:
    value_type& body_;
    std::uint64_t remaining_ = 0;
    std::array<char, 64 * 1024> chunk_;  // left uninitialised: filled before each use
  };
};

bool is_hex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}

std::optional<std::string> percent_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out.push_back(text[i]);
      continue;
    }
    if (i + 2 >= text.size() || !is_hex(text[i + 1]) || !is_hex(text[i + 2])) {
      return std::nullopt;
    }
    out.push_back(static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2])));
    i += 2;
  }
  return out;
}

// True when `inner` is `outer` or lies below it, compared component by component
// so "/games/a" does not count as inside "/games/ab".
bool is_within(const fs::path& outer, const fs::path& inner) {
  auto [outer_end, inner_at] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
  return outer_end == outer.end();
}

std::optional<std::uint64_t> parse_number(std::string_view text) {
  if (text.empty()) {
    return std::nullopt;
  }
  std::uint64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<std::vector<std::string>> request_path_segments(std::string_view target) {
  const auto query = target.find_first_of("?#");
  const std::string_view raw_path = target.substr(0, query);
  if (raw_path.empty() || raw_path.front() != '/') {
    return std::nullopt;
  }
  // Decoded once: "%252e" stays the literal name "%2e", never a second "..".
  const auto decoded = percent_decode(raw_path);
  if (!decoded || decoded->find('\\') != std::string::npos || decoded->find('\0') != std::string::npos) {
    return std::nullopt;
  }
  std::vector<std::string> segments;
  std::string_view rest = *decoded;
  while (!rest.empty()) {
    const auto slash = rest.find('/');
    const std::string_view segment = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    if (segment.empty()) {
      continue;
    }
    if (segment == "." || segment == "..") {
      return std::nullopt;
    }
    segments.emplace_back(segment);
  }
  return segments;
}

std::optional<fs::path> resolve_served_file(const fs::path& root, const std::vector<std::string>& segments) {
  std::error_code ec;
  const fs::path real_root = fs::canonical(fs::absolute(root, ec), ec);
  if (ec) {
    return std::nullopt;
  }
  fs::path candidate = real_root;
  for (const auto& segment : segments) {
    candidate /= segment;
  }
  fs::path real = fs::canonical(candidate, ec);
  if (ec || !is_within(real_root, real)) {
    return std::nullopt;
  }
  if (fs::is_directory(real, ec)) {
    real = fs::canonical(real / "index.html", ec);
    if (ec || !is_within(real_root, real)) {
      return std::nullopt;
    }
  }
  if (!fs::is_regular_file(real, ec)) {
    return std::nullopt;
  }
  return real;
}

RangeRequest parse_byte_range(std::string_view header, std::uint64_t size) {
  constexpr std::string_view unit = "bytes=";
  header = trim(header);
  if (!header.starts_with(unit)) {
    return {};
  }
  const std::string_view spec = trim(header.substr(unit.size()));
  const auto dash = spec.find('-');
  if (dash == std::string_view::npos || spec.find(',') != std::string_view::npos) {
    return {};
  }
  const std::string_view first_text = trim(spec.substr(0, dash));
  const std::string_view last_text = trim(spec.substr(dash + 1));
  const RangeRequest unsatisfiable{RangeRequest::Kind::unsatisfiable, {}};

  if (first_text.empty()) {
    // "-n": the last n bytes.
    const auto suffix = parse_number(last_text);
    if (!suffix) {
      return {};
    }
    if (*suffix == 0 || size == 0) {
      return unsatisfiable;
    }
    const std::uint64_t length = std::min(*suffix, size);
    return {RangeRequest::Kind::partial, {size - length, size - 1}};
  }
  const auto first = parse_number(first_text);
  if (!first) {
    return {};
  }
  std::uint64_t last = size == 0 ? 0 : size - 1;
  if (!last_text.empty()) {
    const auto asked_last = parse_number(last_text);
    if (!asked_last || *asked_last < *first) {
      return {};
    }
    last = std::min(last, *asked_last);
  }
  if (*first >= size) {
    return unsatisfiable;
  }
  return {RangeRequest::Kind::partial, {*first, last}};
}

http::message_generator empty_response(http::status status, const Request& request) {
  http::response<http::empty_body> response{status, request.version()};
  response.content_length(0);
  response.keep_alive(request.keep_alive());
  return response;
}

http::message_generator serve_static_file(const fs::path& root, const Request& request) {
  const auto segments = request_path_segments(request.target());
  if (!segments) {
    return empty_response(http::status::bad_request, request);
  }
  const auto file_path = resolve_served_file(root, *segments);
  if (!file_path) {
    return empty_response(http::status::not_found, request);
  }
  beast::error_code ec;
  beast::file file;
  file.open(file_path->c_str(), beast::file_mode::scan, ec);
  const std::uint64_t size = ec ? 0 : file.size(ec);
  if (ec) {
    // Removed or unreadable between resolving and opening: there is no file to give.
    return empty_response(http::status::not_found, request);
  }

  RangeRequest range;
  if (const auto header = request.find(http::field::range); header != request.end()) {
    range = parse_byte_range(header->value(), size);
  }
  if (range.kind == RangeRequest::Kind::unsatisfiable) {
    http::response<http::empty_body> response{http::status::range_not_satisfiable, request.version()};
    response.set(http::field::content_range, "bytes */" + std::to_string(size));
    response.content_length(0);
    response.keep_alive(request.keep_alive());
    return response;
  }
  const bool partial = range.kind == RangeRequest::Kind::partial;
  const std::uint64_t offset = partial ? range.range.first : 0;
  const std::uint64_t length = partial ? range.range.last - range.range.first + 1 : size;
  const http::status status = partial ? http::status::partial_content : http::status::ok;
  const auto content_type = content_type_for(file_path->native());

  auto fill_headers = [&](auto& response) {
    response.set(http::field::content_type, content_type);
    response.set(http::field::accept_ranges, "bytes");
    if (partial) {
      response.set(http::field::content_range, "bytes " + std::to_string(range.range.first) + "-" +
                                                   std::to_string(range.range.last) + "/" + std::to_string(size));
    }
    response.content_length(length);
    response.keep_alive(request.keep_alive());
  };

  if (request.method() == http::verb::head) {
    http::response<http::empty_body> response{status, request.version()};
    fill_headers(response);
    return response;
  }
  http::response<FileSliceBody> response{status, request.version()};
  fill_headers(response);
  response.body().file = std::move(file);
  response.body().offset = offset;
  response.body().length = length;
  return response;
}

}  // namespace korvel::preview
