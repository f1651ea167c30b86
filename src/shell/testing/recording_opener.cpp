/*
 * Records URLs and paths in call order instead of opening them, with one mutex over the records
 * and the scripted failure. The getters return copies.
 */
#include "shell/testing/recording_opener.hpp"

namespace korvel::shell::testing {

std::expected<void, std::string> RecordingOpener::open_url(std::string_view url) {
  std::lock_guard lock(mutex_);
  // The failure is checked first, so a failing call leaves no record. It stays set until fail_with
  // receives nullopt.
  if (failure_) return std::unexpected(*failure_);
  urls_.emplace_back(url);
  return {};
}

std::expected<void, std::string> RecordingOpener::reveal_item_in_dir(const std::filesystem::path& path) {
  std::lock_guard lock(mutex_);
  if (failure_) return std::unexpected(*failure_);
  paths_.push_back(path);
  return {};
}

std::vector<std::string> RecordingOpener::opened_urls() const {
  std::lock_guard lock(mutex_);
  return urls_;
}

std::vector<std::filesystem::path> RecordingOpener::revealed_paths() const {
  std::lock_guard lock(mutex_);
  return paths_;
}

void RecordingOpener::fail_with(std::optional<std::string> system_text) {
  std::lock_guard lock(mutex_);
  failure_ = std::move(system_text);
}

}  // namespace korvel::shell::testing
