#pragma once
// The static-folder file service of the preview server: answers GET and HEAD with
// the files under one folder. Paths from the request are untrusted: they are
// percent-decoded exactly once, may not climb out of the folder by ".." or by a
// symbolic link, and may not hold a backslash or NUL.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/beast/http/message_generator.hpp>
#include <boost/beast/http/status.hpp>
#include <boost/beast/http/string_body.hpp>

namespace korvel::preview {

namespace http = boost::beast::http;

using Request = http::request<http::string_body>;

// The path of a request target ("/a/b.png?x=1") as its decoded segments under the
// served folder, or nullopt when the target is malformed or not allowed: a bad
// percent escape, a "." or ".." segment, a backslash or NUL after decoding, or a
// target that is not a path starting with "/". Empty segments are skipped, so
// "/" gives no segments (the folder itself).
std::optional<std::vector<std::string>> request_path_segments(std::string_view target);

// The regular file that `segments` name under `root`: a folder gives its
// "index.html"; nullopt when nothing is there or the real path (after symbolic
// links) lies outside the real `root`.
std::optional<std::filesystem::path> resolve_served_file(const std::filesystem::path& root,
                                                         const std::vector<std::string>& segments);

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

// A response with `status` and an empty body, keeping the request's version and
// keep-alive wish.
http::message_generator empty_response(http::status status, const Request& request);

// Answers a GET or HEAD request with the file it names under `root`: 200 or 206
// with the file, 404 with an empty body when there is no file, 400 when the path is
// refused, 416 when the range lies beyond the file.
http::message_generator serve_static_file(const std::filesystem::path& root, const Request& request);

}  // namespace korvel::preview
