#pragma once
// The static-folder file service of the preview server: answers GET and HEAD with
// the files under one folder. Paths from the request are untrusted: they are
// percent-decoded exactly once, may not hold a "." or ".." segment, a backslash or
// NUL, and are opened beneath the folder's descriptor (opened once, when the server
// starts), so neither ".." nor a symbolic link can lead out of it.
//
// An answer is planned here and written by the server: its head as text into the
// connection's buffer, its body straight from the open file with sendfile.
#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/beast/http/message.hpp>
#include <boost/beast/http/status.hpp>
#include <boost/beast/http/string_body.hpp>

#include "posix/unique_fd.hpp"

namespace korvel::preview {

namespace http = boost::beast::http;

using Request = http::request<http::string_body>;

// The path of a request target ("/a/b.png?x=1") as its decoded segments under the
// served folder, or nullopt when the target is malformed or not allowed: a bad
// percent escape, a "." or ".." segment, a backslash or NUL after decoding, or a
// target that is not a path starting with "/". Empty segments are skipped, so
// "/" gives no segments (the folder itself).
std::optional<std::vector<std::string>> request_path_segments(std::string_view target);

// The served folder, resolved and opened once. A folder that cannot be opened
// serves nothing: every file is missing.
class ServedFolder {
 public:
  explicit ServedFolder(const std::string& path);
  int fd() const { return fd_.get(); }

 private:
  posix::UniqueFd fd_;
};

// The regular file that `segments` name beneath the folder, open for reading; a
// folder gives its "index.html". `missing`: nothing is there (or it would lie
// outside); `unavailable`: something is there but cannot be opened now (out of
// descriptors, no permission).
struct OpenedFile {
  posix::UniqueFd fd;
  std::uint64_t size = 0;
  std::string_view content_type;
};
enum class OpenFailure { missing, unavailable };
struct OpenResult {
  std::optional<OpenedFile> file;
  OpenFailure failure = OpenFailure::missing;
};
OpenResult open_served_file(const ServedFolder& folder, const std::vector<std::string>& segments);

// An inclusive byte range of a file.
struct ByteRange {
  std::uint64_t first = 0;
  std::uint64_t last = 0;
};

// What a Range header asks of a file of `size` bytes.
struct RangeRequest {
  enum class Kind { whole, partial, unsatisfiable };
  Kind kind = Kind::whole;
  ByteRange range;
};

// Reads one "bytes=a-b", "bytes=a-" or "bytes=-n" range. Anything else (another
// unit, several ranges, bad syntax) is ignored and the whole file is served, as a
// server may do with a Range header it does not take.
RangeRequest parse_byte_range(std::string_view header, std::uint64_t size);

// One planned response: its head, and the slice of an open file that follows it
// (none for HEAD and for every answer without a file).
struct Answer {
  http::status status = http::status::ok;
  unsigned version = 11;
  bool keep_alive = true;
  std::string_view content_type;  // empty: none
  std::string content_range;      // empty: none
  bool allow_get_and_head = false;
  std::uint64_t content_length = 0;
  posix::UniqueFd file;
  off_t offset = 0;
  std::uint64_t body_length = 0;  // bytes of the file to send after the head
};

// An answer with `status` and an empty body, keeping the request's version and
// keep-alive wish.
Answer empty_answer(http::status status, const Request& request);

// Answers a GET or HEAD request with the file it names: 200 or 206 with the file,
// 404 with an empty body when there is no file, 503 when there is one that cannot
// be opened now, 400 when the path is refused, 416 when the range lies beyond the
// file.
Answer serve_static_file(const ServedFolder& folder, const Request& request);

// Appends the answer's status line and headers, ending with the blank line.
void write_answer_head(const Answer& answer, std::string& out);

}  // namespace korvel::preview
