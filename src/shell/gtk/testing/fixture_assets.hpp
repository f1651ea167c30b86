#pragma once
// An embedded-file table made from texts at run time, for tests and benchmarks that
// show their own pages in the real shell.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include <brotli/encode.h>

#include "manifest/asset_table.hpp"

namespace korvel::shell::testing {

class FixtureAssets {
 public:
  void add(std::string_view key, std::string_view text) {
    auto& blob = blobs_.emplace_back(BrotliEncoderMaxCompressedSize(text.size()) + 16);
    size_t size = blob.size();
    BrotliEncoderCompress(5, 22, BROTLI_MODE_GENERIC, text.size(), reinterpret_cast<const uint8_t*>(text.data()),
                          &size, blob.data());
    blob.resize(size);
    keys_.emplace_back(key);
    entries_.push_back({keys_.back(), blob, text.size()});
  }
  manifest::AssetTable table() const { return manifest::AssetTable(entries_); }

 private:
  std::deque<std::vector<unsigned char>> blobs_;
  std::deque<std::string> keys_;
  std::vector<manifest::AssetEntry> entries_;
};

}  // namespace korvel::shell::testing
