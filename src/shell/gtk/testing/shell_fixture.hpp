#pragma once
// What every test of the real shell sets up before its first window: a work folder of its
// own for the web views' data and cache, and an application over its fixture pages.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <gtk/gtk.h>

#include "manifest/app_manifest.hpp"
#include "shell/app.hpp"
#include "shell/gtk/testing/fixture_assets.hpp"

namespace korvel::shell::testing {

// A fresh folder under the temporary one, named for the test and the process, that the
// web views keep their data (XDG_DATA_HOME) and cache (XDG_CACHE_HOME) in; removed when
// it goes out of scope, after the shell declared below it.
class WorkFolder {
 public:
  explicit WorkFolder(std::string_view name)
      : path_(std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(getpid()))) {
    std::filesystem::remove_all(path_);
    setenv("XDG_DATA_HOME", (path_ / "data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (path_ / "cache").c_str(), 1);
  }
  ~WorkFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The program's own manifest with `assets` as its embedded pages; empty when the manifest
// does not build.
inline std::optional<Application> fixture_application(const FixtureAssets& assets) {
  auto built = manifest::build_app_manifest();
  if (!built) return std::nullopt;
  Application app;
  app.manifest = std::move(*built);
  app.manifest.assets = assets.table();
  return app;
}

}  // namespace korvel::shell::testing

// Skips the test (from its body or SetUp) on a machine without a display.
#define KORVEL_SKIP_WITHOUT_DISPLAY() \
  if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "needs a display (run under xvfb-run)"
