#include "host/preview_folder.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

namespace korvel::host {

namespace fs = std::filesystem;

fs::path private_preview_folder(const fs::path& temp) { return temp / "korvel-preview"; }

std::expected<std::string, std::string> check_preview_folder(std::string_view game_dir, const fs::path& preview_folder,
                                                             std::string_view command) {
  const std::string given(game_dir);
  const auto refused = [&] {
    return std::unexpected(std::string(command) + ": only the preview folder " + preview_folder.string() +
                           " can be served, not " + given);
  };
  if (given.empty() || given.find('\0') != std::string::npos || !fs::path(given).is_absolute()) return refused();
  // The folders above are compared in canonical form; the preview folder's own name
  // is not resolved, so a link put in its place is seen as a link.
  const auto entry = [](const fs::path& path) -> std::optional<fs::path> {
    fs::path normal = path.lexically_normal();
    if (normal.filename().empty()) normal = normal.parent_path();
    std::error_code ec;
    const fs::path parent = fs::weakly_canonical(normal.parent_path(), ec);
    if (ec || normal.filename().empty() || normal.filename() == "." || normal.filename() == "..") return std::nullopt;
    return parent / normal.filename();
  };
  const auto canonical = entry(given);
  const auto wanted = entry(preview_folder);
  if (!canonical || !wanted || *canonical != *wanted) return refused();
  const fs::path& expected = *wanted;
  struct stat info {};
  if (::lstat(expected.c_str(), &info) != 0) {
    if (errno == ENOENT) return expected.string();
    return refused();
  }
  // In a shared temporary folder another user could have put a link or a folder of
  // their own under that name first.
  if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) {
    return std::unexpected(std::string(command) + ": " + expected.string() + " is not a folder of this user's own");
  }
  return expected.string();
}

}  // namespace korvel::host
