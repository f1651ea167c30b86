/*
 * Finds embedded files by binary search over a sorted copy of the entries and decompresses them on
 * each request. serve works out which key answers a path and leaves the bytes to lookup. The
 * copied entries still only view their keys and compressed data, so that storage must outlive the
 * table.
 */
#include "manifest/asset_table.hpp"

#include <algorithm>
#include <iostream>

#include <brotli/decode.h>

namespace korvel::manifest {

AssetTable::AssetTable(std::span<const AssetEntry> entries) : entries_(entries.begin(), entries.end()) {
  // find relies on this order; callers may pass entries unsorted.
  std::ranges::sort(entries_, {}, &AssetEntry::key);
}

const AssetEntry* AssetTable::find(std::string_view key) const {
  auto it = std::ranges::lower_bound(entries_, key, {}, &AssetEntry::key);
  return it != entries_.end() && it->key == key ? &*it : nullptr;
}

std::optional<std::string> AssetTable::lookup(std::string_view key) const {
  const AssetEntry* entry = find(key);
  if (!entry) return std::nullopt;
  std::string bytes(entry->size, '\0');
  // Goes in as the buffer's capacity and comes back as the number of bytes written.
  size_t decoded = bytes.size();
  // A value that does not decompress means the build is broken; say so rather than
  // serving garbage.
  if (BrotliDecoderDecompress(entry->compressed.size(), entry->compressed.data(), &decoded,
                              reinterpret_cast<uint8_t*>(bytes.data())) != BROTLI_DECODER_RESULT_SUCCESS ||
      decoded != entry->size) {
    std::cerr << "asset_table: entry " << key << " does not decompress\n";
    return std::nullopt;
  }
  return bytes;
}

bool has_file_extension(std::string_view path) {
  const auto slash = path.rfind('/');
  const std::string_view segment = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const auto dot = segment.rfind('.');
  // In the segment ".hidden" the dot is at 0, and in "trailing." nothing follows it, so neither
  // counts.
  return dot != std::string_view::npos && dot > 0 && dot + 1 < segment.size();
}

bool names_a_program(std::string_view path) { return path.starts_with("/runtime-shells/"); }

std::optional<AssetTable::Served> AssetTable::serve(std::string_view path) const {
  const std::string requested(path);
  for (const std::string& key : {requested, requested + ".html", requested + "/index.html"}) {
    if (find(key)) {
      auto bytes = lookup(key);
      // A matching entry that fails to decompress ends the search; no fallback page hides it.
      if (!bytes) return std::nullopt;
      return Served{key, std::move(*bytes)};
    }
  }
  if (has_file_extension(path) || names_a_program(path)) return std::nullopt;
  auto page = lookup("/index.html");
  if (!page) return std::nullopt;
  return Served{"/index.html", std::move(*page)};
}

}  // namespace korvel::manifest
