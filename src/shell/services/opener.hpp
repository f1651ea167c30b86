#pragma once
// Hands addresses and files to the system. The GTK layer implements this; tests use
// RecordingOpener. The opener service has already checked the scopes when it calls.
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace korvel::shell {

class Opener {
 public:
  virtual ~Opener() = default;
  // Opens the address with the system's handler for its scheme. Error: the system's text.
  virtual std::expected<void, std::string> open_url(std::string_view url) = 0;
  // Shows the file or folder selected in the system's file manager.
  virtual std::expected<void, std::string> reveal_item_in_dir(const std::filesystem::path& path) = 0;
};

}  // namespace korvel::shell
