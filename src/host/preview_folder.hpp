#pragma once
// The one folder start_game_preview serves: the private preview folder the editor
// writes its preview builds into, "korvel-preview" under the user's own temporary
// folder. Any other folder would let a page serve, and so read back over HTTP,
// whatever folder it names.
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace korvel::host {

// "korvel-preview" under the canonical temporary folder.
std::filesystem::path private_preview_folder(const std::filesystem::path& temp);

// The folder to serve when `game_dir` names `preview_folder` (canonical comparison)
// and that folder, where it exists, is a real folder of this user's own; else the
// refusal text, naming `command`. A folder not made yet is accepted: its server answers 404.
std::expected<std::string, std::string> check_preview_folder(std::string_view game_dir,
                                                             const std::filesystem::path& preview_folder,
                                                             std::string_view command = "start_game_preview");

}  // namespace korvel::host
