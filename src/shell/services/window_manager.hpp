#pragma once
// The application's windows, as the window and web-view services need them. The GTK
// layer implements this over its open windows (one web view per window, labelled
// like its window); tests use FakeWindowManager. Called on the main thread.
#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace korvel::shell {

struct WebviewWindowRequest {
  std::string label;  // unique among the open windows
  std::string url;    // an absolute address, or a path of the embedded files
  std::string title;
  double width = 800;  // logical pixels
  double height = 600;
};

class WindowManager {
 public:
  virtual ~WindowManager() = default;
  // Labels of the open windows, in the order they were opened.
  virtual std::vector<std::string> window_labels() const = 0;
  // Closes the window as its close button would. Error: no such window, or the system's text.
  virtual std::expected<void, std::string> close(std::string_view label) = 0;
  virtual std::expected<void, std::string> create_webview_window(const WebviewWindowRequest& request) = 0;
  // Puts the window into full screen (on) or back (off). Error: no such window.
  virtual std::expected<void, std::string> set_fullscreen(std::string_view label, bool on) = 0;
  // Ends the application with `code` as the process's exit status: every window
  // closes as its close button would, then the event loop ends.
  virtual void exit(int code) = 0;
};

}  // namespace korvel::shell
