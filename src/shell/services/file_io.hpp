#pragma once
// Whole-file reads and replacing writes for the file service. A write goes to a new
// file in the same folder, is flushed to disk, then renamed over the target, so a
// write that fails at any step leaves the old file exactly as it was.
#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace korvel::shell {

// A failure names the step ("open", "read", "write", "sync", "rename") and carries
// the system's text.
struct FileIoError {
  std::string step;
  std::string system_text;
};

std::expected<std::vector<std::uint8_t>, FileIoError> read_whole_file(const std::filesystem::path& path);
// Creates or replaces the file; an existing file keeps its permission bits.
std::expected<void, FileIoError> replace_file(const std::filesystem::path& path, std::string_view contents);

// The bytes as UTF-8 text, each invalid sequence replaced by U+FFFD, as a page's
// TextDecoder would read them. The result is always valid UTF-8.
std::string decode_utf8_lossy(std::string_view bytes);

}  // namespace korvel::shell
