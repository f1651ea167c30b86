/*
 * Keeps the open window labels in one vector and moves them through it as windows are created,
 * closed or ended by exit. Separate records of requests, closed labels and full-screen calls let a
 * test see what reached the manager. One mutex guards all of it, and the getters return copies, so
 * a result stays valid after the lock is released.
 */
#include "shell/testing/fake_window_manager.hpp"

#include <algorithm>

namespace korvel::shell::testing {

FakeWindowManager::FakeWindowManager(std::vector<std::string> open_labels) : labels_(std::move(open_labels)) {}

std::vector<std::string> FakeWindowManager::window_labels() const {
  std::lock_guard lock(mutex_);
  return labels_;
}

std::expected<void, std::string> FakeWindowManager::close(std::string_view label) {
  std::lock_guard lock(mutex_);
  auto it = std::find(labels_.begin(), labels_.end(), label);
  if (it == labels_.end()) return std::unexpected("no window is labelled " + std::string(label));
  labels_.erase(it);
  closed_.emplace_back(label);
  return {};
}

// Duplicates are not checked here, so a refusal for a label already open comes from the service
// above.
std::expected<void, std::string> FakeWindowManager::create_webview_window(const WebviewWindowRequest& request) {
  std::lock_guard lock(mutex_);
  labels_.push_back(request.label);
  created_.push_back(request);
  return {};
}

std::expected<void, std::string> FakeWindowManager::set_fullscreen(std::string_view label, bool on) {
  std::lock_guard lock(mutex_);
  if (std::find(labels_.begin(), labels_.end(), label) == labels_.end())
    return std::unexpected("no window is labelled " + std::string(label));
  fullscreen_.emplace_back(label, on);
  return {};
}

void FakeWindowManager::exit(int code) {
  std::lock_guard lock(mutex_);
  exit_code_ = code;
  // The labels are copied to the closed record before they are cleared; exit counts as closing
  // every open window.
  closed_.insert(closed_.end(), labels_.begin(), labels_.end());
  labels_.clear();
}

std::vector<std::pair<std::string, bool>> FakeWindowManager::fullscreen_calls() const {
  std::lock_guard lock(mutex_);
  return fullscreen_;
}

std::optional<int> FakeWindowManager::exit_code() const {
  std::lock_guard lock(mutex_);
  return exit_code_;
}

std::vector<WebviewWindowRequest> FakeWindowManager::created() const {
  std::lock_guard lock(mutex_);
  return created_;
}

std::vector<std::string> FakeWindowManager::closed() const {
  std::lock_guard lock(mutex_);
  return closed_;
}

}  // namespace korvel::shell::testing
