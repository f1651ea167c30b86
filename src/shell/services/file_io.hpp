#pragma once
// Whole-file reads and replacing writes for the file service, on descriptors opened
// beneath an allowed folder. A write goes to a new file in the same folder, is
// flushed to disk, renamed over the target, and the folder is flushed too, so the
// new name survives a power loss and a write that fails at any step leaves the old
// file exactly as it was. A write marks its temporary file as ours (an extended
// attribute) and holds a lock on it until the rename is done. Marked temporary files
// that no program holds, what a crash left behind, are removed when their folder is
// next written or listed, and listings leave marked ones out; an author's file or
// folder that only has a temporary's name is neither removed nor left out.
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

// Reads from the start of an open file to its end.
std::expected<std::vector<std::uint8_t>, FileIoError> read_whole_file(int fd);
// The permission bits a replaced file gets: those it had, or those of any new file
// (0666 less the umask).
enum class ExistingMode { keep, ordinary };
// Creates or replaces the entry `name` of the open folder.
std::expected<void, FileIoError> replace_file(int folder_fd, const std::string& name, std::string_view contents,
                                              ExistingMode mode = ExistingMode::keep);
// True for a name of the form of a replacing write's temporary file (".<name>.korvel-<suffix>",
// the author's name cut short where the whole of it would not fit).
bool is_replacement_temporary(std::string_view name);
// True for an entry of the open folder that is a temporary file of a replacing write:
// its name has that form, and it is a regular file that carries our mark.
bool is_own_temporary(int folder_fd, const char* name);
// Removes the temporary files of the open folder that no write holds any more: what
// writes interrupted by a crash left behind. A write in progress, of this process or
// another, keeps its file.
void remove_replacement_leftovers(int folder_fd);

// The bytes as UTF-8 text, each invalid sequence replaced by U+FFFD, as a page's
// TextDecoder would read them. The result is always valid UTF-8.
std::string decode_utf8_lossy(std::string_view bytes);

}  // namespace korvel::shell
