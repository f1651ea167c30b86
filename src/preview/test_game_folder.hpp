#pragma once
// A throw-away game folder for tests: a fresh directory under the temporary folder,
// with a secret file beside it (outside the served folder) that no request may
// reach. Removed with everything in it when the object goes.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace korvel::preview::testing {

class TestGameFolder {
 public:
  TestGameFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "korvel-preview-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    base_ = pattern;
    std::filesystem::create_directory(game());
    write_outside("secret.txt", "top secret");
  }
  ~TestGameFolder() {
    std::error_code ec;
    std::filesystem::remove_all(base_, ec);
  }
  TestGameFolder(const TestGameFolder&) = delete;
  TestGameFolder& operator=(const TestGameFolder&) = delete;

  // The served folder.
  std::filesystem::path game() const { return base_ / "game"; }
  // The folder that holds it, and the secret beside it.
  std::filesystem::path outside() const { return base_; }

  void write(std::string_view relative, std::string_view content) const { put(game() / relative, content); }
  void write_outside(std::string_view relative, std::string_view content) const { put(base_ / relative, content); }

 private:
  static void put(const std::filesystem::path& path, std::string_view content) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
  }

  std::filesystem::path base_;
};

}  // namespace korvel::preview::testing
