/*
 * Decides which file paths and URLs a page may reach, by matching them against allow and deny glob
 * patterns. Path patterns may start with a variable such as $HOME; the variables are resolved from
 * the environment and user-dirs.dirs first, then FsScope compiles its patterns with them. A file
 * check resolves the path, then judges the result, with deny patterns tried before allow patterns.
 * Allowed folders and files can be added later, so the allow list is read and changed under a
 * mutex. URL checks share the matcher but let a star cross slashes.
 */
#include "shell/scope.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <mutex>

namespace korvel::shell {

namespace fs = std::filesystem;

// ---- glob ----

namespace {
enum class TokenKind { literal, star, double_star, question };
struct Token {
  TokenKind kind;
  char ch = 0;
};

// A backslash makes the next character a literal; one at the very end stands for itself. Square
// brackets have no special meaning here, so "[a]" matches just those three characters.
std::vector<Token> tokenize(std::string_view pattern) {
  std::vector<Token> tokens;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if (c == '\\' && i + 1 < pattern.size()) {
      tokens.push_back({TokenKind::literal, pattern[++i]});
    } else if (c == '*') {
      // Stars are paired from the left: "***" becomes a double star and then a single one.
      if (i + 1 < pattern.size() && pattern[i + 1] == '*') {
        tokens.push_back({TokenKind::double_star});
        ++i;
      } else {
        tokens.push_back({TokenKind::star});
      }
    } else if (c == '?') {
      tokens.push_back({TokenKind::question});
    } else {
      tokens.push_back({TokenKind::literal, c});
    }
  }
  return tokens;
}
}  // namespace

// Tracks every text position the tokens so far can end at, so it needs no backtracking and many
// stars cannot make it exponential. The pattern must cover the whole text. For "a*" on "ab" the
// positions go from {0} to {1} to {1, 2}; 2 is the text's length, so it matches.
bool glob_match(std::string_view pattern, std::string_view text, GlobSeparator separator) {
  const auto tokens = tokenize(pattern);
  const bool stop_at_slash = separator == GlobSeparator::literal;
  // reachable[s]: the tokens seen so far can match text[0, s).
  std::vector<char> reachable(text.size() + 1, 0);
  reachable[0] = 1;
  for (const auto& token : tokens) {
    // A fresh set for each token: a position that the token cannot carry on from drops out.
    std::vector<char> next(text.size() + 1, 0);
    for (std::size_t s = 0; s <= text.size(); ++s) {
      if (!reachable[s]) continue;
      switch (token.kind) {
        case TokenKind::literal:
          if (s < text.size() && text[s] == token.ch) next[s + 1] = 1;
          break;
        case TokenKind::question:
          if (s < text.size() && !(stop_at_slash && text[s] == '/')) next[s + 1] = 1;
          break;
        case TokenKind::star:
        case TokenKind::double_star: {
          const bool crosses = token.kind == TokenKind::double_star || !stop_at_slash;
          // A star may match nothing, so the position itself stays reachable.
          next[s] = 1;
          for (std::size_t e = s; e < text.size(); ++e) {
            if (!crosses && text[e] == '/') break;
            next[e + 1] = 1;
          }
          break;
        }
      }
    }
    reachable = std::move(next);
  }
  return reachable[text.size()] != 0;
}

// Makes text match only itself when it is placed in a pattern. Without it a folder really named
// "a*" would also admit "ab". Escaped brackets are harmless, since tokenize reads them back as
// literals.
std::string glob_escape(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '*' || c == '?' || c == '\\' || c == '[' || c == ']') out.push_back('\\');
    out.push_back(c);
  }
  return out;
}

// ---- path variables ----

EnvLookup system_environment() {
  // A variable set to the empty string counts as unset. The name is copied because getenv needs a
  // terminating NUL, which a string_view does not promise.
  return [](std::string_view name) -> std::optional<std::string> {
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
  };
}

// The pointer leads into this object and lives no longer than it. A known name can still have an
// empty path when its folder was not resolved, so callers test for both.
const fs::path* PathVariables::find(std::string_view name) const {
  if (name == "HOME") return &home;
  if (name == "DESKTOP") return &desktop;
  if (name == "DOCUMENT") return &document;
  if (name == "DOWNLOAD") return &download;
  if (name == "TEMP") return &temp;
  return nullptr;
}

namespace {
// Brings a folder into the form that checked paths have, with symbolic links resolved as far as
// the path exists; a pattern on the unresolved name would miss them. Gives an empty path for an
// empty or relative one, and a purely textual cleanup when resolving fails.
fs::path canonical_folder(const fs::path& path) {
  if (path.empty() || !path.is_absolute()) return {};
  std::error_code ec;
  auto canonical = fs::weakly_canonical(path, ec);
  if (ec) return path.lexically_normal();
  return canonical;
}

// One value of user-dirs.dirs: "$HOME/Name" or an absolute path, in double quotes
// with backslash escapes. Anything else is ignored, as the XDG tools do.
std::optional<fs::path> parse_user_dir(std::string_view value, const fs::path& home) {
  if (value.size() < 2 || value.front() != '"' || value.back() != '"') return std::nullopt;
  value = value.substr(1, value.size() - 2);
  std::string text;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size()) ++i;
    text.push_back(value[i]);
  }
  if (text == "$HOME") return home;
  // With HOME unknown the entry is ignored, since joining to an empty path would leave a relative
  // one.
  if (text.starts_with("$HOME/")) {
    if (home.empty()) return std::nullopt;
    return home / text.substr(6);
  }
  if (text.starts_with("/")) return fs::path(text);
  return std::nullopt;
}

std::optional<fs::path> read_user_dir(const fs::path& file, std::string_view key, const fs::path& home) {
  std::ifstream in(file);
  if (!in) return std::nullopt;
  std::string line;
  std::optional<fs::path> found;
  while (std::getline(in, line)) {
    std::string_view view = line;
    while (!view.empty() && (view.front() == ' ' || view.front() == '\t')) view.remove_prefix(1);
    if (view.empty() || view.front() == '#') continue;
    auto eq = view.find('=');
    // The key must fill everything before the "=", so a line with a space between them is skipped.
    if (eq == std::string_view::npos || view.substr(0, eq) != key) continue;
    auto value = view.substr(eq + 1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
      value.remove_suffix(1);
    // A later line whose value cannot be parsed leaves the earlier one in force.
    if (auto dir = parse_user_dir(value, home)) found = dir;  // the last assignment wins, as in a shell
  }
  return found;
}
}  // namespace

// A relative value in the environment is treated as if it were not set. Folders that cannot be
// worked out stay empty, and patterns that use them are dropped later; only the temporary folder
// has a fixed fallback.
PathVariables resolve_path_variables(const EnvLookup& env) {
  PathVariables vars;
  fs::path home;
  if (auto value = env("HOME"); value && fs::path(*value).is_absolute()) home = *value;
  vars.home = canonical_folder(home);

  fs::path config_home;
  if (auto value = env("XDG_CONFIG_HOME"); value && fs::path(*value).is_absolute()) {
    config_home = *value;
  } else if (!home.empty()) {
    config_home = home / ".config";
  }
  const fs::path user_dirs = config_home.empty() ? fs::path() : config_home / "user-dirs.dirs";

  // The first source that answers wins: the user-dirs.dirs entry, then the environment variable of
  // the same name, then the English folder name below home.
  auto user_dir = [&](std::string_view key, std::string_view fallback) -> fs::path {
    if (!user_dirs.empty()) {
      if (auto dir = read_user_dir(user_dirs, key, home)) return canonical_folder(*dir);
    }
    if (auto value = env(key); value && fs::path(*value).is_absolute()) return canonical_folder(*value);
    return home.empty() ? fs::path() : canonical_folder(home / fallback);
  };
  vars.desktop = user_dir("XDG_DESKTOP_DIR", "Desktop");
  vars.document = user_dir("XDG_DOCUMENTS_DIR", "Documents");
  vars.download = user_dir("XDG_DOWNLOAD_DIR", "Downloads");

  fs::path temp = "/tmp";
  if (auto value = env("TMPDIR"); value && fs::path(*value).is_absolute()) temp = *value;
  vars.temp = canonical_folder(temp);
  return vars;
}

// ---- file scope ----

std::string forbidden_path(std::string_view path, std::string_view reason) {
  return "forbidden path: " + std::string(path) + " (" + std::string(reason) + ")";
}

namespace {
// Stops at one character, so "/" stays "/" and does not become empty.
std::string without_trailing_slash(std::string text) {
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

// "$NAME/rest" -> escaped folder + "/rest"; nullopt when NAME is unresolved.
std::optional<std::string> compile_path_pattern(const std::string& pattern, const PathVariables& variables) {
  if (!pattern.starts_with("$")) return pattern;
  std::size_t end = 1;
  while (end < pattern.size() && (std::isupper(static_cast<unsigned char>(pattern[end])) || pattern[end] == '_')) ++end;
  const auto* folder = variables.find(std::string_view(pattern).substr(1, end - 1));
  if (folder == nullptr || folder->empty()) return std::nullopt;
  std::string base = folder->string();
  if (base == "/") base.clear();  // "/" + "/**" would never match
  return glob_escape(base) + pattern.substr(end);
}

// A pattern that cannot be compiled is left out with a message on stderr, and the others still
// apply.
std::vector<std::string> compile_all(const std::vector<std::string>& patterns, const PathVariables& variables) {
  std::vector<std::string> out;
  for (const auto& pattern : patterns) {
    if (auto compiled = compile_path_pattern(pattern, variables)) {
      out.push_back(*compiled);
    } else {
      std::cerr << "scope: dropping " << pattern << ": its folder could not be resolved\n";
    }
  }
  return out;
}

bool any_match(const std::vector<std::string>& patterns, std::string_view text, GlobSeparator separator) {
  for (const auto& pattern : patterns) {
    if (glob_match(pattern, text, separator)) return true;
  }
  return false;
}
}  // namespace

FsScope::FsScope(const std::vector<std::string>& allow, const std::vector<std::string>& deny,
                 const PathVariables& variables)
    : allow_(compile_all(allow, variables)), deny_(compile_all(deny, variables)) {}

std::shared_ptr<FsScope> FsScope::from_global_scope(const manifest::GlobalScope& scope,
                                                    const PathVariables& variables) {
  return std::make_shared<FsScope>(scope.allow_patterns("fs", "path"), scope.deny_patterns("fs", "path"), variables);
}

namespace {
// Compares whole names between slashes: "/a/../b" is caught, while "/a/..b" and "/a/.hidden" pass.
bool has_dot_component(std::string_view path) {
  while (!path.empty()) {
    const auto slash = path.find('/');
    const auto name = path.substr(0, slash);
    if (name == "." || name == "..") return true;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return false;
}

// The refusal of a path that cannot be judged at all, or nullopt.
std::optional<std::string> unusable(std::string_view path) {
  // These tests come before the file system is touched. A NUL would cut the path short in system
  // calls, so the path judged and the path opened could differ.
  if (path.empty()) return forbidden_path(path, "empty path");
  if (path.find('\0') != std::string_view::npos) return forbidden_path(path, "NUL in path");
  if (!fs::path(std::string(path)).is_absolute()) return forbidden_path(path, "not an absolute path");
  if (has_dot_component(path)) return forbidden_path(path, "\".\" or \"..\" in path");
  return std::nullopt;
}

// The folder a compiled pattern's matches lie beneath: its text up to the first
// glob character, cut back to the last "/" ("/home/u/**" -> "/home/u"; the literal
// "/x/song.ogg" -> "/x").
std::string pattern_root(std::string_view pattern) {
  std::string literal;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '\\' && i + 1 < pattern.size()) {
      literal.push_back(pattern[++i]);
      continue;
    }
    if (c == '*' || c == '?') {
      literal.push_back('*');  // marks the cut; never kept
      break;
    }
    literal.push_back(c);
  }
  const auto slash = literal.rfind('/');
  if (slash == std::string::npos || slash == 0) return "/";
  return literal.substr(0, slash);
}

// The names of `text` below `root`; "" when they are the same.
std::string relative_below(const std::string& root, const std::string& text) {
  if (text.size() <= root.size()) return {};
  // Skips the slash after the root as well: "/home/u" and "/home/u/a/b" give "a/b". The root "/"
  // already ends in that slash, so only one character goes.
  return text.substr(root == "/" ? 1 : root.size() + 1);
}
}  // namespace

// Judges what the path leads to: symbolic links are followed, the last name included, so a link
// inside an allowed folder that points outside it is judged by its target. Names that do not exist
// yet are kept as they are.
std::expected<ScopedPath, std::string> FsScope::check(std::string_view path) const {
  if (auto refusal = unusable(path)) return std::unexpected(*refusal);
  std::error_code ec;
  const fs::path canonical = fs::weakly_canonical(fs::path(std::string(path)), ec);
  if (ec) return std::unexpected(forbidden_path(path, "cannot be resolved: " + ec.message()));
  return judge(path, canonical);
}

// Judges the entry itself: only the parent is resolved and the last name is put back unfollowed.
// If /home/u/link points to /etc/x, this judges /home/u/link where check judges /etc/x.
std::expected<ScopedPath, std::string> FsScope::check_entry(std::string_view path) const {
  if (auto refusal = unusable(path)) return std::unexpected(*refusal);
  const fs::path given = fs::path(std::string(path)).lexically_normal();
  const fs::path name = given.filename();
  // "/a/b/": the entry is the folder the last name leads to.
  if (name.empty() || given == given.root_path()) return check(path);
  std::error_code ec;
  const fs::path parent = fs::weakly_canonical(given.parent_path(), ec);
  if (ec) return std::unexpected(forbidden_path(path, "cannot be resolved: " + ec.message()));
  return judge(path, parent / name);
}

std::expected<ScopedPath, std::string> FsScope::judge(std::string_view given, const fs::path& canonical) const {
  const std::string text = without_trailing_slash(canonical.string());
  // Shared, so checks can run side by side while add_allowed waits for its exclusive lock.
  std::shared_lock lock(mutex_);
  if (any_match(deny_, text, GlobSeparator::literal)) return std::unexpected(forbidden_path(given, "denied"));
  for (const auto& pattern : allow_) {
    if (!glob_match(pattern, text, GlobSeparator::literal)) continue;
    std::string root = pattern_root(pattern);
    std::string relative = relative_below(root, text);
    return ScopedPath{fs::path(text), fs::path(std::move(root)), std::move(relative)};
  }
  return std::unexpected(forbidden_path(given, "outside the allowed folders"));
}

void FsScope::allow_folder(const fs::path& folder) {
  const fs::path canonical = canonical_folder(folder);
  if (canonical.empty()) return;
  const std::string base = without_trailing_slash(canonical.string());
  const std::string escaped = glob_escape(base);
  add_allowed({escaped, (base == "/" ? std::string() : escaped) + "/**"});
}

// The name is escaped, so the grant covers this one resolved path and nothing beside it. An empty
// or relative path adds nothing.
void FsScope::allow_file(const fs::path& file) {
  const fs::path canonical = canonical_folder(file);
  if (canonical.empty()) return;
  add_allowed({glob_escape(without_trailing_slash(canonical.string()))});
}

void FsScope::add_allowed(const std::vector<std::string>& patterns) {
  // Held over the whole loop, so no check sees a folder without the pattern for its contents.
  std::unique_lock lock(mutex_);
  for (const auto& pattern : patterns) {
    // The same folder picked again adds nothing.
    if (std::find(allow_.begin(), allow_.end(), pattern) == allow_.end()) allow_.push_back(pattern);
  }
}

// ---- URL scope ----

UrlScope::UrlScope(std::vector<std::string> allow, std::vector<std::string> deny)
    : allow_(std::move(allow)), deny_(std::move(deny)) {}

UrlScope UrlScope::from_global_scope(const manifest::GlobalScope& scope) {
  return UrlScope(scope.allow_patterns("opener", "url"), scope.deny_patterns("opener", "url"));
}

std::optional<std::string> UrlScope::check(std::string_view url) const {
  const std::string refusal = "forbidden url: " + std::string(url);
  // The scheme: a letter, then letters, digits, "+", "-" or ".", then ":".
  std::size_t colon = 0;
  while (colon < url.size() && url[colon] != ':') {
    const auto c = static_cast<unsigned char>(url[colon]);
    const bool ok = std::isalpha(c) || (colon > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
    if (!ok) return refusal;
    ++colon;
  }
  // Refuses ":x", which has no scheme name, and "abc", which has no colon.
  if (colon == 0 || colon == url.size()) return refusal;
  std::string normalized(url);
  for (std::size_t i = 0; i < colon; ++i) {
    normalized[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(normalized[i])));
  }
  if (any_match(deny_, normalized, GlobSeparator::ordinary)) return refusal;
  // An address that no pattern mentions is refused, so an empty allow list refuses everything.
  if (!any_match(allow_, normalized, GlobSeparator::ordinary)) return refusal;
  return std::nullopt;
}

}  // namespace korvel::shell
