#pragma once
// A preview build written into the private preview folder by one command: the page
// sends every file's bytes back to back in one body, with their names and sizes,
// instead of two bridge calls per file. The folder is the empty one the page has just
// made (see preview_folder.hpp) and is removed again at the next Play, so the files are
// written in place: none of the temporary copies and syncs that keep a project's files
// whole through a power loss, which took most of a Play's time.
#include <cstdint>
#include <expected>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

namespace korvel::host {

// Writes `contents`, cut in order by `files` ([{"path", "size"}], each path plain names
// joined by "/"), below `folder`, making the folders on the way. Every file must be new
// and nothing is written through a link. All names and sizes are checked before the
// first write. Answers the failure text, naming the file where there is one.
std::expected<void, std::string> fill_preview_folder(const std::string& folder, const nlohmann::json& files,
                                                     std::span<const std::uint8_t> contents);

}  // namespace korvel::host
