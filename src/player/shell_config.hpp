#pragma once
// shell.config.json beside the player: the window's title and inner size as the
// build wrote them for the game.
#include <filesystem>
#include <string>
#include <vector>

namespace korvel::player {

struct ShellConfig {
  std::string title = "Korvel Player";
  int width = 1024;  // CSS pixels of the window's inside
  int height = 768;
};

struct ReadConfig {
  ShellConfig config;
  // Why a value (or the whole file) fell back to its default; empty when none did.
  std::vector<std::string> problems;
};

// Reads the file; whatever is missing or malformed keeps its default, with a reason.
ReadConfig read_shell_config(const std::filesystem::path& file);
// The same over the file's text.
ReadConfig parse_shell_config(const std::string& text);

}  // namespace korvel::player
