/*
 * Turns a parsed request into an Answer that describes what to send, without reading any file
 * content. The target is decoded and split into names, the file is opened relative to the folder's
 * descriptor, and a Range header is measured against the size of that open file. The Answer then
 * carries the descriptor, offset and length for the sender, and write_answer_head turns its other
 * fields into the response head. The descriptor opened once by ServedFolder is the one thing kept
 * between requests.
 */
#include "preview/static_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <optional>
#include <utility>

#include "posix/beneath.hpp"
#include "preview/content_types.hpp"

namespace korvel::preview {
namespace {


bool is_hex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Expects a character that is_hex() accepted; anything else falls through to the upper-case case
// and gives a meaningless number.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}

// Gives nothing when an escape is cut short or not hexadecimal. A "+" stays a plus sign, as this
// is a path and not form data.
std::optional<std::string> percent_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out.push_back(text[i]);
      continue;
    }
    // Both digits must lie inside the text: "%41" passes with i = 0 and size 3, while "%4" fails.
    if (i + 2 >= text.size() || !is_hex(text[i + 1]) || !is_hex(text[i + 2])) {
      return std::nullopt;
    }
    // For "%2f" this is 2 * 16 + 15 = 47, the slash. Values above 127 are kept as raw bytes.
    out.push_back(static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2])));
    i += 2;
  }
  return out;
}

// Accepts plain decimal digits alone: signs, spaces, trailing characters and values beyond 64 bits
// all give nothing.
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

// Nothing means a malformed target, while an empty list means the folder itself. "/a//b/?x" gives
// "a" and "b".
std::optional<std::vector<std::string>> request_path_segments(std::string_view target) {
  const auto query = target.find_first_of("?#");
  const std::string_view raw_path = target.substr(0, query);
  if (raw_path.empty() || raw_path.front() != '/') {
    return std::nullopt;
  }
  // Decoded once: "%252e" stays the literal name "%2e", never a second "..".
  const auto decoded = percent_decode(raw_path);
  // Checked after decoding, so "%5c" and "%00" are caught too. A NUL would end the name early in a
  // system call.
  if (!decoded || decoded->find('\\') != std::string::npos || decoded->find('\0') != std::string::npos) {
    return std::nullopt;
  }
  std::vector<std::string> segments;
  std::string_view rest = *decoded;
  while (!rest.empty()) {
    const auto slash = rest.find('/');
    const std::string_view segment = rest.substr(0, slash);
    // Without the npos case, npos + 1 would wrap to 0 and the loop would never end.
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    // Leading, doubled and trailing slashes produce empty pieces, which are dropped.
    if (segment.empty()) {
      continue;
    }
    // Refused even where the path would stay inside the folder, as in "/js/../index.html".
    if (segment == "." || segment == "..") {
      return std::nullopt;
    }
    segments.emplace_back(segment);
  }
  return segments;
}

ServedFolder::ServedFolder(const std::string& path) {
  // Taken against the working directory now, as the folder was meant when started;
  // a link to the folder is followed here, once.
  auto opened = posix::open_root(path);
  // On failure the descriptor stays unset and the error is dropped; open_served_file() then
  // reports every file as missing.
  if (opened) fd_ = std::move(*opened);
}

namespace {
// Errors that mean there is nothing to serve at the path, as opposed to a file that
// is there but cannot be opened at the moment.
bool means_missing(int error) {
  // Errors not listed, such as EMFILE or EACCES, count as unavailable and lead to 503 instead of
  // 404.
  return error == ENOENT || error == ENOTDIR || error == ELOOP || error == EXDEV || error == EINVAL ||
         error == ENAMETOOLONG || error == ENXIO;
}

OpenResult failed(int error) {
  return {std::nullopt, means_missing(error) ? OpenFailure::missing : OpenFailure::unavailable};
}

// Not blocking: a FIFO or device planted in the folder must not stall the worker.
constexpr int kOpenFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY;
}  // namespace

OpenResult open_served_file(const ServedFolder& folder, const std::vector<std::string>& segments) {
  if (folder.fd() < 0) return {};
  std::string relative;
  for (const auto& segment : segments) {
    if (!relative.empty()) relative.push_back('/');
    relative += segment;
  }
  auto opened = posix::open_beneath(folder.fd(), relative, kOpenFlags);
  if (!opened) return failed(opened.error());
  // Asks the open descriptor, not the path, so type and size belong to the file that will be sent
  // even if the name is replaced meanwhile.
  struct stat info {};
  if (::fstat(opened->get(), &info) != 0) return failed(errno);
  std::string index_path;
  if (S_ISDIR(info.st_mode)) {
    // Opened relative to the directory just examined. That descriptor stays open until the call
    // has returned and the assignment replaces it.
    opened = posix::open_beneath(opened->get(), "index.html", kOpenFlags);
    if (!opened) return failed(opened.error());
    if (::fstat(opened->get(), &info) != 0) return failed(errno);
    index_path = "index.html";
  }
  // Turns away FIFOs, devices and a directory named index.html.
  if (!S_ISREG(info.st_mode)) return {};
  OpenedFile file;
  file.fd = std::move(*opened);
  file.size = static_cast<std::uint64_t>(info.st_size);
  file.content_type = content_type_for(index_path.empty() ? (segments.empty() ? "" : segments.back()) : index_path);
  return {std::move(file), OpenFailure::missing};
}

// A header that is malformed or asks for several ranges is ignored, and the whole file is served.
// A well-formed range outside the file is unsatisfiable.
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
    // Asking for more than there is gives the whole file: "-50" of 20 bytes becomes 0-19.
    const std::uint64_t length = std::min(*suffix, size);
    return {RangeRequest::Kind::partial, {size - length, size - 1}};
  }
  const auto first = parse_number(first_text);
  if (!first) {
    return {};
  }
  // An empty file has no last offset and size - 1 would wrap; the check against size below then
  // refuses the range.
  std::uint64_t last = size == 0 ? 0 : size - 1;
  if (!last_text.empty()) {
    const auto asked_last = parse_number(last_text);
    if (!asked_last || *asked_last < *first) {
      return {};
    }
    // An end past the file is cut back: "10-99" of 20 bytes becomes 10-19.
    last = std::min(last, *asked_last);
  }
  // Comes after the syntax checks, so "30-25" on a 20-byte file is ignored, not refused.
  if (*first >= size) {
    return unsatisfiable;
  }
  return {RangeRequest::Kind::partial, {*first, last}};
}

Answer empty_answer(http::status status, const Request& request) {
  Answer answer;
  answer.status = status;
  answer.version = request.version();
  answer.keep_alive = request.keep_alive();
  return answer;
}

Answer serve_static_file(const ServedFolder& folder, const Request& request) {
  const auto segments = request_path_segments(request.target());
  if (!segments) {
    return empty_answer(http::status::bad_request, request);
  }
  auto opened = open_served_file(folder, *segments);
  if (!opened.file) {
    return empty_answer(
        opened.failure == OpenFailure::missing ? http::status::not_found : http::status::service_unavailable, request);
  }
  const std::uint64_t size = opened.file->size;
  RangeRequest range;
  if (const auto header = request.find(http::field::range); header != request.end()) {
    range = parse_byte_range(header->value(), size);
  }
  if (range.kind == RangeRequest::Kind::unsatisfiable) {
    Answer answer = empty_answer(http::status::range_not_satisfiable, request);
    answer.content_range = "bytes */" + std::to_string(size);
    return answer;
  }
  const bool partial = range.kind == RangeRequest::Kind::partial;
  Answer answer = empty_answer(partial ? http::status::partial_content : http::status::ok, request);
  answer.content_type = opened.file->content_type;
  // Both ends are inclusive: 2-5 gives 5 - 2 + 1 = 4.
  answer.content_length = partial ? range.range.last - range.range.first + 1 : size;
  if (partial) {
    answer.content_range = "bytes " + std::to_string(range.range.first) + "-" + std::to_string(range.range.last) +
                           "/" + std::to_string(size);
  }
  // For HEAD the length above stands but no descriptor is handed over; the file closes when
  // `opened` goes out of scope.
  if (request.method() != http::verb::head) {
    answer.file = std::move(opened.file->fd);
    answer.offset = static_cast<off_t>(partial ? range.range.first : 0);
    answer.body_length = answer.content_length;
  }
  return answer;
}

// Appends to `out` without clearing it, so a caller that reuses the buffer must empty it first.
void write_answer_head(const Answer& answer, std::string& out) {
  // The largest 64-bit value has 20 digits, so the conversion always fits.
  char number[24];
  auto append_number = [&](std::uint64_t value) {
    const auto [end, ec] = std::to_chars(number, number + sizeof number, value);
    out.append(number, end);
  };
  // The version is ten times the major number plus the minor one, so 10 is HTTP/1.0.
  out += answer.version == 10 ? "HTTP/1.0 " : "HTTP/1.1 ";
  append_number(static_cast<unsigned>(answer.status));
  out.push_back(' ');
  out += http::obsolete_reason(answer.status);
  out += "\r\n";
  if (!answer.content_type.empty()) {
    out += "Content-Type: ";
    out += answer.content_type;
    out += "\r\n";
  }
  if (answer.status == http::status::ok || answer.status == http::status::partial_content) {
    out += "Accept-Ranges: bytes\r\n";
  }
  if (!answer.content_range.empty()) {
    out += "Content-Range: ";
    out += answer.content_range;
    out += "\r\n";
  }
  if (answer.allow_get_and_head) out += "Allow: GET, HEAD\r\n";
  // Written for empty answers as well: on a kept-alive connection the client needs it to know
  // where the answer ends.
  out += "Content-Length: ";
  append_number(answer.content_length);
  out += "\r\n";
  // HTTP/1.1 stays open unless told; HTTP/1.0 closes unless told.
  if (answer.version == 10 && answer.keep_alive) out += "Connection: keep-alive\r\n";
  if (answer.version != 10 && !answer.keep_alive) out += "Connection: close\r\n";
  out += "\r\n";
}

}  // namespace korvel::preview
