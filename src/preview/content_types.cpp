/*
 * Finds a media type from the path text alone, without touching the disk: the last path segment is
 * cut out, the part after its last dot is lowercased, and a fixed table is scanned for it. The
 * answer is a view of a string literal, so it stays valid after the path is gone.
 */
#include "preview/content_types.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace korvel::preview {
namespace {

constexpr std::string_view fallback_type = "application/octet-stream";

// Keys are lower case and without the dot, since they are compared with a lowercased extension.
// The array size must equal the number of entries: a spare slot would hold an empty key, which
// "file." would match, giving an empty type.
constexpr std::array<std::pair<std::string_view, std::string_view>, 30> types_by_extension{{
    {"html", "text/html; charset=utf-8"},
    {"htm", "text/html; charset=utf-8"},
    {"js", "text/javascript; charset=utf-8"},
    {"mjs", "text/javascript; charset=utf-8"},
    {"css", "text/css; charset=utf-8"},
    {"json", "application/json"},
    {"png", "image/png"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"gif", "image/gif"},
    {"webp", "image/webp"},
    {"svg", "image/svg+xml"},
    {"ico", "image/x-icon"},
    {"wav", "audio/wav"},
    {"mp3", "audio/mpeg"},
    {"ogg", "audio/ogg"},
    {"m4a", "audio/mp4"},
    {"mp4", "video/mp4"},
    {"webm", "video/webm"},
    {"woff", "font/woff"},
    {"woff2", "font/woff2"},
    {"ttf", "font/ttf"},
    {"otf", "font/otf"},
    {"txt", "text/plain; charset=utf-8"},
    {"wasm", "application/wasm"},
    {"zip", "application/zip"},
    // Spine texture atlases are plain text read by the runtime's atlas parser.
    {"atlas", "text/plain; charset=utf-8"},
    {"glb", "model/gltf-binary"},
    {"gltf", "model/gltf+json"},
    {"bin", "application/octet-stream"},
}};

std::string lower(std::string_view text) {
  std::string out(text);
  // Taken as unsigned char because tolower is undefined for negative values other than EOF.
  std::ranges::transform(out, out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

std::string_view content_type_for(std::string_view path) {
  const auto name_start = path.find_last_of('/');
  const std::string_view name = name_start == std::string_view::npos ? path : path.substr(name_start + 1);
  const auto dot = name.find_last_of('.');
  // A leading dot names a hidden file, not an extension.
  if (dot == std::string_view::npos || dot == 0) {
    return fallback_type;
  }
  const std::string extension = lower(name.substr(dot + 1));
  for (const auto& [known, type] : types_by_extension) {
    if (known == extension) {
      return type;
    }
  }
  return fallback_type;
}

}  // namespace korvel::preview
