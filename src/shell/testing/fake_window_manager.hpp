#pragma once
// A WindowManager holding window labels in memory, for tests. It starts with the
// windows it is given and records every window it is asked to create.
#include <mutex>
#include <optional>
#include <utility>

#include "shell/services/window_manager.hpp"

namespace korvel::shell::testing {

class FakeWindowManager : public WindowManager {
 public:
  explicit FakeWindowManager(std::vector<std::string> open_labels = {"main"});

  std::vector<std::string> window_labels() const override;
  std::expected<void, std::string> close(std::string_view label) override;
  std::expected<void, std::string> create_webview_window(const WebviewWindowRequest& request) override;
  std::expected<void, std::string> set_fullscreen(std::string_view label, bool on) override;
  void exit(int code) override;

  std::vector<WebviewWindowRequest> created() const;
  std::vector<std::string> closed() const;
  std::vector<std::pair<std::string, bool>> fullscreen_calls() const;
  std::optional<int> exit_code() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> labels_;
  std::vector<WebviewWindowRequest> created_;
  std::vector<std::string> closed_;
  std::vector<std::pair<std::string, bool>> fullscreen_;
  std::optional<int> exit_code_;
};

}  // namespace korvel::shell::testing
