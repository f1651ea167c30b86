#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it
// when the object goes away. For tests that need real files.
#include <filesystem>
#include <string_view>

namespace korvel::shell::testing {

class TempFolder {
 public:
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();

  // Canonical, so it compares equal to what the file scope answers.
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view relative) const { return path_ / relative; }

 private:
  std::filesystem::path path_;
};

}  // namespace korvel::shell::testing
