#include "host/theme.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <system_error>

#include "posix/unique_fd.hpp"
#include "shell/services/file_io.hpp"

namespace korvel::host {
namespace {

constexpr std::string_view kDark = "dark";
constexpr std::string_view kLight = "light";
// More than any name with its line break: the file is not ours, or is damaged.
constexpr std::size_t kLongestFile = 16;

}  // namespace

std::optional<Theme> theme_named(std::string_view name) {
  if (name == kDark) return Theme::dark;
  if (name == kLight) return Theme::light;
  return std::nullopt;
}

std::string_view theme_name(Theme theme) { return theme == Theme::light ? kLight : kDark; }

// The body background of each palette in editor/shell/styles/editor.css.
shell::Look theme_look(Theme theme) {
  if (theme == Theme::light) return {false, "#fafafa"};
  return {true, "#121212"};
}

std::filesystem::path remembered_theme_file(const std::filesystem::path& config_folder) {
  return config_folder / "korvel" / "theme";
}

Theme read_remembered_theme(const std::filesystem::path& file) {
  // Not blocking: a pipe or device in the file's place must not hold the start.
  posix::UniqueFd fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat status {};
  if (!fd || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) return Theme::dark;
  // One byte past the longest name tells a longer file; the size the system states is
  // not trusted (a file of /proc states none and reads without end).
  char bytes[kLongestFile + 1];
  std::size_t filled = 0;
  while (filled < sizeof bytes) {
    const ssize_t n = ::read(fd.get(), bytes + filled, sizeof bytes - filled);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Theme::dark;
    if (n == 0) break;
    filled += static_cast<std::size_t>(n);
  }
  if (filled > kLongestFile) return Theme::dark;
  std::string_view text(bytes, filled);
  if (text.ends_with('\n')) text.remove_suffix(1);
  return theme_named(text).value_or(Theme::dark);
}

std::expected<void, std::string> remember_theme(const std::filesystem::path& file, Theme theme) {
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  if (error) return std::unexpected("cannot make " + file.parent_path().string() + ": " + error.message());
  // Readable, not a bare path: the write syncs the folder after its rename.
  posix::UniqueFd folder(::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder) {
    return std::unexpected("cannot open " + file.parent_path().string() + ": " +
                           std::error_code(errno, std::generic_category()).message());
  }
  const std::string contents = std::string(theme_name(theme)) + "\n";
  // Written with the user's ordinary permissions: a file that could not be read (mode
  // 000) would otherwise stay unreadable, and the theme would never be remembered.
  auto written = shell::replace_file(folder.get(), file.filename().string(), contents, shell::ExistingMode::ordinary);
  if (!written) return std::unexpected(written.error().step + " " + file.string() + ": " + written.error().system_text);
  return {};
}

ThemeKeeper::ThemeKeeper(std::filesystem::path file) : file_(std::move(file)) {
  theme_ = file_.empty() ? Theme::dark : read_remembered_theme(file_);
  remembered_ = theme_;
  appearance_ = std::make_shared<shell::Appearance>(theme_look(theme_));
}

std::expected<void, std::string> ThemeKeeper::set(Theme theme) {
  if (theme != theme_) {
    theme_ = theme;
    appearance_->set(theme_look(theme));
  }
  if (file_.empty() || remembered_ == theme) return {};
  remembered_.reset();
  auto written = remember_theme(file_, theme);
  if (written) remembered_ = theme;
  return written;
}

}  // namespace korvel::host
