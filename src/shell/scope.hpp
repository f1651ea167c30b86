#pragma once
// The live scopes of the file and opener services: which paths the file service may
// touch and which addresses the opener may hand to the system.
//
// A path is judged in canonical form (symbolic links resolved), so a link inside an
// allowed folder that points outside it is refused. A "." or ".." component is
// refused before anything is resolved: folded as text after a missing component it
// would name another place than the one the kernel reaches. The answer carries the
// allowed folder the path lies beneath, so the file service can open it there with
// the kernel keeping the walk inside (posix/beneath.hpp) and a link swapped in after
// the check cannot lead out. FsScope is safe to use from several threads.
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <vector>

#include "manifest/capability.hpp"

namespace korvel::shell {

enum class GlobSeparator {
  ordinary,  // "*" and "?" match "/" too (addresses, window labels)
  literal,   // "*" and "?" stop at "/", only "**" crosses it (paths)
};
// Glob match of the whole text: "*", "**", "?", and "\" escaping the next character.
bool glob_match(std::string_view pattern, std::string_view text, GlobSeparator separator);
// The text with every glob metacharacter escaped, to match itself literally.
std::string glob_escape(std::string_view text);

// Looks up an environment variable; tests pass their own.
using EnvLookup = std::function<std::optional<std::string>(std::string_view name)>;
EnvLookup system_environment();

// The folders behind the scope variables, canonical; empty when unresolved.
struct PathVariables {
  std::filesystem::path home;      // $HOME
  std::filesystem::path desktop;   // $DESKTOP
  std::filesystem::path document;  // $DOCUMENT
  std::filesystem::path download;  // $DOWNLOAD
  std::filesystem::path temp;      // $TEMP

  // By variable name without "$" ("HOME", "TEMP"); nullptr for an unknown name.
  const std::filesystem::path* find(std::string_view name) const;
};

// HOME; the XDG user folders from $XDG_CONFIG_HOME/user-dirs.dirs (default
// ~/.config), then the XDG_*_DIR variables, then ~/Desktop, ~/Documents, ~/Downloads;
// TMPDIR, else /tmp.
PathVariables resolve_path_variables(const EnvLookup& env);

// The file service's refusal of a path outside its scope.
std::string forbidden_path(std::string_view path, std::string_view reason);

// A path the scope allows: its canonical form, the allowed folder it lies beneath and
// the names below that folder ("" for the folder itself).
struct ScopedPath {
  std::filesystem::path path;
  std::filesystem::path root;
  std::string relative;
};

class FsScope {
 public:
  // Patterns over absolute paths, each optionally starting with a variable
  // ("$HOME/**"). A pattern whose variable is unresolved is dropped.
  FsScope(const std::vector<std::string>& allow, const std::vector<std::string>& deny, const PathVariables& variables);
  static std::shared_ptr<FsScope> from_global_scope(const manifest::GlobalScope& scope, const PathVariables& variables);

  // The canonical path when allowed, else the refusal text. Relative paths are
  // refused: the page has no meaningful working folder.
  std::expected<ScopedPath, std::string> check(std::string_view path) const;
  // As check, but a final symbolic link is judged as the link itself, not as what it
  // points at: for operations on the entry (exists, remove, rename) that never
  // follow it. A link inside an allowed folder can be deleted wherever it points.
  std::expected<ScopedPath, std::string> check_entry(std::string_view path) const;

  // Widens the scope for the rest of the run: a folder with everything below it, or
  // one file. Used for what the user picks in a dialog.
  void allow_folder(const std::filesystem::path& folder);
  void allow_file(const std::filesystem::path& file);

 private:
  std::expected<ScopedPath, std::string> judge(std::string_view given, const std::filesystem::path& canonical) const;
  void add_allowed(const std::vector<std::string>& patterns);

  mutable std::shared_mutex mutex_;
  std::vector<std::string> allow_;  // compiled: variables replaced by escaped paths
  std::vector<std::string> deny_;
};

class UrlScope {
 public:
  UrlScope(std::vector<std::string> allow, std::vector<std::string> deny);
  static UrlScope from_global_scope(const manifest::GlobalScope& scope);

  // nullopt when the address may be opened, else the refusal text. The scheme is
  // compared without regard to case, as addresses are.
  std::optional<std::string> check(std::string_view url) const;

 private:
  std::vector<std::string> allow_;
  std::vector<std::string> deny_;
};

}  // namespace korvel::shell
