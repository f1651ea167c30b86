#pragma once
// How the windows look around their pages: the colour a window and its view show before
// (and behind) the page, and whether the system's own widgets a page opens (a select's
// open list, the file dialogs) are drawn dark. The program sets it before the windows
// open and whenever its page changes theme; the platform follows every change.
// Used on the main thread only, as the windows are.
#include <functional>
#include <string>
#include <utility>

namespace korvel::shell {

struct Look {
  bool dark = true;
  std::string background;  // a CSS colour, "#rrggbb"
  bool operator==(const Look&) const = default;
};

class Appearance {
 public:
  explicit Appearance(Look initial) : look_(std::move(initial)) {}

  const Look& look() const { return look_; }
  void set(Look look) {
    look_ = std::move(look);
    if (watcher_) watcher_(look_);
  }
  // One watcher, the platform's; an empty function stops it.
  void watch(std::function<void(const Look&)> watcher) { watcher_ = std::move(watcher); }

 private:
  Look look_;
  std::function<void(const Look&)> watcher_;
};

}  // namespace korvel::shell
