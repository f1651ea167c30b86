#pragma once
// The editor's web files carried inside the executable, keyed by "/path", each stored
// Brotli-compressed and decompressed when it is served.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvel::manifest {

struct AssetEntry {
  std::string_view key;                    // "/index.html", exact and case-sensitive
  std::span<const unsigned char> compressed;
  std::size_t size;                        // bytes after decompression
};

// The table generated from dist/ at build time, sorted by key.
std::span<const AssetEntry> embedded_assets();

class AssetTable {
 public:
  explicit AssetTable(std::span<const AssetEntry> entries);

  // Exact lookup: the decompressed bytes, or nothing.
  std::optional<std::string> lookup(std::string_view key) const;
  bool contains(std::string_view key) const { return find(key) != nullptr; }
  std::size_t size() const { return entries_.size(); }
  const std::vector<AssetEntry>& entries() const { return entries_; }

  struct Served {
    std::string key;    // the entry that answers, e.g. "/index.html" for "/"
    std::string bytes;  // decompressed
  };
  // Answers a request path of the application's origin: the path, the path with
  // ".html", the path with "/index.html", and for page navigations the editor page.
  // A path whose last segment carries a file extension is a request for a file, not
  // a page: when no entry names it the answer is nothing (the scheme says 404), so a
  // caller checking for a file it needs can see that it is missing. The same holds
  // for every path under "/runtime-shells/", whatever its name: the players there
  // ("KorvelPlayer") carry no extension, and a build must never pack the editor
  // page as a player.
  std::optional<Served> serve(std::string_view path) const;

 private:
  const AssetEntry* find(std::string_view key) const;
  std::vector<AssetEntry> entries_;
};

// True when the last "/" segment of path names a file with an extension ("a.js").
bool has_file_extension(std::string_view path);
// True for paths under "/runtime-shells/": programs, never pages.
bool names_a_program(std::string_view path);

}  // namespace korvel::manifest
