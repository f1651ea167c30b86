#pragma once
// Opening paths beneath a folder descriptor so that the kernel itself keeps the
// walk inside the folder: a symbolic link swapped in after a path was judged, or a
// ".." in a link's target, can never lead out. Used by the file service (beneath
// the allowed folder a path was judged against) and by the preview server
// (beneath the served folder, opened once).
//
// `relative` is a path of plain names joined by "/"; "" or "." is the folder
// itself. Failures are errno values.
#include <sys/types.h>

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "posix/unique_fd.hpp"

namespace korvel::posix {

// Symbolic links met on the way: followed while they stay beneath the folder
// (openat2 with RESOLVE_BENEATH); where the kernel lacks openat2, refused (ELOOP).
std::expected<UniqueFd, int> open_beneath(int root_fd, std::string_view relative, int flags, mode_t mode = 0);

// The same walk that refuses every symbolic link, as used without openat2; open for
// tests of that road.
std::expected<UniqueFd, int> open_beneath_without_links(int root_fd, std::string_view relative, int flags,
                                                        mode_t mode = 0);

// The folder that holds the last name of `relative` (opened for reading, so it can
// be synced) and that name, for the *at calls that work on an entry itself
// (unlinkat, renameat, fstatat without following, mkdirat). EINVAL for "" or ".".
struct Parent {
  UniqueFd folder;
  std::string name;
};
std::expected<Parent, int> open_parent_beneath(int root_fd, std::string_view relative);

// Removes the entry `name` of the folder and, for a folder, everything below it,
// never following a symbolic link (a link is removed as itself).
std::expected<void, int> remove_tree_at(int folder_fd, const std::string& name);

// Makes the folders of `relative` beneath the folder one by one, each an existing
// folder or a new one, never through a link; the last gets `last_mode` when given.
// Without `recursive` only the last may be new, and it must be.
std::expected<void, int> make_folders(int root_fd, const std::string& relative, std::optional<mode_t> last_mode,
                                      bool recursive);

// Opens a folder by its absolute path as the root of such walks.
std::expected<UniqueFd, int> open_root(const std::string& folder);

}  // namespace korvel::posix
