/*
 * Runs AssetTable against a small table compressed on the spot, then compares the generated table
 * with the dist/ folder on disk. The fixture keeps the compressed bytes in blobs_ and the entries
 * that view them in entries_, and table() builds a new AssetTable from whatever entries_ holds at
 * that moment. A test can therefore append an entry first and call table() afterwards.
 */
#include "manifest/asset_table.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <brotli/encode.h>
#include <gtest/gtest.h>

namespace korvel::manifest {
namespace {

std::vector<unsigned char> compress(std::string_view text) {
  std::vector<unsigned char> out(BrotliEncoderMaxCompressedSize(text.size()) + 16);
  // Holds the buffer's capacity before the call and the compressed length after it, which is what
  // out is cut down to.
  size_t size = out.size();
  EXPECT_TRUE(BrotliEncoderCompress(5, 22, BROTLI_MODE_GENERIC, text.size(),
                                    reinterpret_cast<const uint8_t*>(text.data()), &size, out.data()));
  out.resize(size);
  return out;
}

// A small table in the shape of the editor's build output.
class FixtureTable : public ::testing::Test {
 protected:
  void add(std::string_view key, std::string_view text) {
    blobs_.push_back(compress(text));
    // The entry views the bytes just stored in blobs_, and the key views the caller's literal;
    // neither is copied.
    entries_.push_back({key, blobs_.back(), text.size()});
  }
  void SetUp() override {
    // Room for more than the six blobs below, so blobs_ does not reallocate while entries_ views
    // its contents.
    blobs_.reserve(16);
    add("/index.html", "<!doctype html><title>Project Korvel</title>");
    add("/assets/index-abc.css", "body{margin:0}");
    add("/game-preview-sw.js", "self.addEventListener('fetch',()=>{})");
    add("/scene-reference.html", "<h1>Scene scripts</h1>");
    add("/docs/index.html", "<h1>Docs</h1>");
    add("/empty.txt", "");
  }
  AssetTable table() const { return AssetTable(entries_); }

  std::vector<std::vector<unsigned char>> blobs_;
  std::vector<AssetEntry> entries_;
};

TEST_F(FixtureTable, LooksUpExactKeysOnly) {
  const AssetTable t = table();
  EXPECT_EQ(t.lookup("/assets/index-abc.css"), "body{margin:0}");
  // An empty file yields an empty string, which differs from the absent value of a missing key.
  EXPECT_EQ(t.lookup("/empty.txt"), "");
  EXPECT_FALSE(t.lookup("/Index.html"));
  EXPECT_FALSE(t.lookup("index.html"));
  EXPECT_FALSE(t.lookup("/index.html/"));
}

TEST_F(FixtureTable, ServesWithFallbacks) {
  const AssetTable t = table();
  struct Case {
    std::string_view path;
    std::optional<std::string_view> key;  // nothing: not found, the scheme answers 404
  };
  // "/" matches none of "/", "/.html" and "//index.html", has no extension and so gets the editor
  // page. "/runtime-shells" without a closing slash falls outside the program prefix and gets it
  // too.
  const Case cases[] = {
      {"/", "/index.html"},
      {"/index.html", "/index.html"},
      {"/assets/index-abc.css", "/assets/index-abc.css"},
      {"/game-preview-sw.js", "/game-preview-sw.js"},
      {"/scene-reference", "/scene-reference.html"},      // ".html" appended
      {"/docs", "/docs/index.html"},                       // "/index.html" appended
      {"/Index.HTML", std::nullopt},                       // differs in case, names a file
      {"/INDEX", "/index.html"},                           // a page navigation
      {"/project/hub", "/index.html"},
      {"/runtime-shells/windows/KorvelPlayer.exe", std::nullopt},
      {"/runtime-shells/linux/KorvelPlayer", std::nullopt},  // no extension, still a file
      {"/runtime-shells", "/index.html"},
      {"/assets/missing-123.js", std::nullopt},
      {"/icon_32.png", std::nullopt},
  };
  for (const auto& c : cases) {
    auto served = t.serve(c.path);
    if (!c.key) {
      EXPECT_FALSE(served) << c.path << " answered " << (served ? served->key : "");
      continue;
    }
    ASSERT_TRUE(served) << c.path;
    EXPECT_EQ(served->key, *c.key) << c.path;
    EXPECT_EQ(served->bytes, *t.lookup(*c.key)) << c.path;
  }
}

TEST_F(FixtureTable, CorruptEntryIsNotServed) {
  static const unsigned char garbage[] = {0xff, 0xfe, 0x01, 0x02};
  // Added before table() is called, since an AssetTable keeps its own copy of the entries.
  entries_.push_back({"/broken.js", garbage, 100});
  EXPECT_FALSE(table().lookup("/broken.js"));
  EXPECT_FALSE(table().serve("/broken.js"));
}

TEST(FileExtension, TellsFilesFromPages) {
  EXPECT_TRUE(has_file_extension("/a/b.js"));
  EXPECT_TRUE(has_file_extension("/KorvelPlayer.exe"));
  EXPECT_FALSE(has_file_extension("/"));
  // The dot sits in an earlier segment; only "page" is examined.
  EXPECT_FALSE(has_file_extension("/v1.2/page"));
  EXPECT_FALSE(has_file_extension("/.hidden"));
  EXPECT_FALSE(has_file_extension("/trailing."));
}

// The generated table holds exactly the files of the editor's build, byte for byte.
TEST(EmbeddedAssets, EqualTheBuildOutput) {
  namespace fs = std::filesystem;
  const fs::path dist = fs::path(KORVEL_SOURCE_DIR) / "dist";
  if (!fs::is_directory(dist)) GTEST_SKIP() << "no dist/ (run the Vite build)";
  const AssetTable table(embedded_assets());
  std::size_t files = 0;
  for (const auto& item : fs::recursive_directory_iterator(dist)) {
    if (!item.is_regular_file()) continue;
    ++files;
    // generic_string uses "/" on every platform, matching the keys.
    const std::string key = "/" + fs::relative(item.path(), dist).generic_string();
    std::ifstream in(item.path(), std::ios::binary);
    const std::string source{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto embedded = table.lookup(key);
    ASSERT_TRUE(embedded) << key;
    // A plain comparison keeps a mismatch from printing both whole files into the log.
    EXPECT_TRUE(*embedded == source) << key << " differs from dist/";
  }
  // The loop shows that each file is in the table; equal counts then rule out entries with no file
  // behind them.
  EXPECT_EQ(table.size(), files);
  EXPECT_TRUE(table.contains("/index.html"));
}

}  // namespace
}  // namespace korvel::manifest
