#pragma once
// The window service "window" and the web-view service "webview" over one
// WindowManager. Each window holds exactly one web view with the window's label.
//
// "window" commands and their arguments:
//   get_all_windows {}             -> [label, ...]
//   close           {label?}       -> null   (without label: the calling window)
//   set_fullscreen  {value}        -> null   (the calling window; value a boolean)
// "process" commands:
//   exit            {code?}        -> null   (ends the application; code an integer, 0 when absent)
// "webview" commands and their arguments:
//   create_webview_window {label, url, title?, width?, height?}  -> null
//        label: letters, digits, "-", "_", "/" and ":", not the label of an open window;
//        width and height: positive logical pixels, 800 x 600 when absent
//   get_all_webviews      {}       -> [{label, windowLabel}, ...]
#include <memory>

#include "shell/services/service.hpp"
#include "shell/services/window_manager.hpp"

namespace korvel::shell {

Service make_window_service(std::shared_ptr<WindowManager> windows);
Service make_webview_service(std::shared_ptr<WindowManager> windows);
Service make_process_service(std::shared_ptr<WindowManager> windows);

}  // namespace korvel::shell
