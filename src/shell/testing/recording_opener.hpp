#pragma once
// An Opener that only records what it was asked to open, for tests.
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "shell/services/opener.hpp"

namespace korvel::shell::testing {

class RecordingOpener : public Opener {
 public:
  std::expected<void, std::string> open_url(std::string_view url) override;
  std::expected<void, std::string> reveal_item_in_dir(const std::filesystem::path& path) override;

  std::vector<std::string> opened_urls() const;
  std::vector<std::filesystem::path> revealed_paths() const;
  // Every later call fails with this system text; nullopt: calls succeed again.
  void fail_with(std::optional<std::string> system_text);

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> urls_;
  std::vector<std::filesystem::path> paths_;
  std::optional<std::string> failure_;
};

}  // namespace korvel::shell::testing
