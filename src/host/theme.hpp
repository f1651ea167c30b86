#pragma once
// The editor page's theme as the host knows it: the look of the windows for each theme,
// and the theme remembered from the last run, so the windows of the next start open in
// it before any page has painted.
#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "shell/appearance.hpp"

namespace korvel::host {

enum class Theme { dark, light };

// "dark" or "light", exactly; nothing else is a theme.
std::optional<Theme> theme_named(std::string_view name);
std::string_view theme_name(Theme theme);
// The page's own background for the theme (its body colour) and the matching widgets.
shell::Look theme_look(Theme theme);

// The file the theme is remembered in, beneath the user's configuration folder.
std::filesystem::path remembered_theme_file(const std::filesystem::path& config_folder);
// The theme of the file: dark when it is missing, unreadable, too long or holds
// anything but a theme's name (a final line break is allowed).
Theme read_remembered_theme(const std::filesystem::path& file);
// Replaces the file as one step, making its folder when needed; the file written has
// the user's ordinary permissions, whatever the old one had.
std::expected<void, std::string> remember_theme(const std::filesystem::path& file, Theme theme);

// The theme in force: the windows' appearance, and the file, written only when the
// theme differs from what it holds.
class ThemeKeeper {
 public:
  // Reads the remembered theme; an empty path remembers nothing.
  explicit ThemeKeeper(std::filesystem::path file);

  const std::shared_ptr<shell::Appearance>& appearance() const { return appearance_; }
  Theme theme() const { return theme_; }
  // The look changes at once; an error says the theme could not be remembered.
  std::expected<void, std::string> set(Theme theme);

 private:
  std::filesystem::path file_;
  Theme theme_;
  std::optional<Theme> remembered_;
  std::shared_ptr<shell::Appearance> appearance_;
};

}  // namespace korvel::host
