/*
 * Pins the type lookup from three sides: a table of paths with known extensions, the way the
 * extension is cut from a path, and the paths that must end in the fallback type. The lookup works
 * on text only, so none of these files need to exist.
 */
#include "preview/content_types.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace korvel::preview {
namespace {

struct TypeCase {
  std::string_view path;
  std::string_view type;
};

TEST(ContentTypes, KnownExtensionsByTable) {
  const TypeCase cases[] = {
      {"/index.html", "text/html; charset=utf-8"},
      {"main.js", "text/javascript; charset=utf-8"},
      {"/modules/three.module.mjs", "text/javascript; charset=utf-8"},
      {"style.css", "text/css; charset=utf-8"},
      {"assets/manifest.json", "application/json"},
      {"a.png", "image/png"},
      {"a.jpg", "image/jpeg"},
      {"a.jpeg", "image/jpeg"},
      {"a.gif", "image/gif"},
      {"a.webp", "image/webp"},
      {"icon.svg", "image/svg+xml"},
      {"favicon.ico", "image/x-icon"},
      {"audio/hit.wav", "audio/wav"},
      {"audio/theme.mp3", "audio/mpeg"},
      {"audio/theme.ogg", "audio/ogg"},
      {"audio/theme.m4a", "audio/mp4"},
      {"video/intro.mp4", "video/mp4"},
      {"video/intro.webm", "video/webm"},
      {"fonts/a.woff", "font/woff"},
      {"fonts/a.woff2", "font/woff2"},
      {"fonts/a.ttf", "font/ttf"},
      {"fonts/a.otf", "font/otf"},
      {"README.txt", "text/plain; charset=utf-8"},
      {"engine.wasm", "application/wasm"},
      {"game.zip", "application/zip"},
      {"spine/hero.atlas", "text/plain; charset=utf-8"},
      {"models/ship.glb", "model/gltf-binary"},
      {"models/ship.gltf", "model/gltf+json"},
      {"models/ship.bin", "application/octet-stream"},
  };
  // The path is printed on failure, since the cases share one assertion line.
  for (const auto& c : cases) {
    EXPECT_EQ(content_type_for(c.path), c.type) << c.path;
  }
}

TEST(ContentTypes, ExtensionIsCaseInsensitiveAndTakenFromTheFileName) {
  EXPECT_EQ(content_type_for("/IMG/PHOTO.PNG"), "image/png");
  EXPECT_EQ(content_type_for("Index.HTML"), "text/html; charset=utf-8");
  // A dot in a folder name is not the file's extension.
  EXPECT_EQ(content_type_for("/v1.2/LICENSE"), "application/octet-stream");
  // Only the part after the last dot counts, so "tar" plays no role here.
  EXPECT_EQ(content_type_for("archive.tar.zip"), "application/zip");
}

TEST(ContentTypes, UnknownOrMissingExtensionFallsBackToOctetStream) {
  // These reach the fallback by different ways: "/folder/" leaves an empty name, "/data" has no
  // dot, "/.hidden" has only a leading one, "file." gives an empty extension, and "unknownext" is
  // looked up but not found.
  for (std::string_view path : {"", "/", "/data", "/.hidden", "file.", "file.unknownext", "/folder/"}) {
    EXPECT_EQ(content_type_for(path), "application/octet-stream") << path;
  }
}

}  // namespace
}  // namespace korvel::preview
