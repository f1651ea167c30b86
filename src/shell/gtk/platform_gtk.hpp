#pragma once
// The shell over GTK 3 + WebKitGTK. Includes no GTK header, so the host can make the
// platform without knowing GTK.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "shell/app.hpp"

namespace korvel::shell::gtk {

// The custom URI scheme the embedded files are served on: korvel://localhost/<key>.
inline constexpr const char* kScheme = "korvel";
inline constexpr const char* kEmbeddedOrigin = "korvel://localhost";
// Paths of the embedded scheme under this prefix are the bridge's, not files.
inline constexpr std::string_view kBridgePath = "/.korvel-bridge/";

class GtkShell;

// `prepare` sees the shell after it is made and before it runs (test hosts only).
// `program` names the process to the desktop: the window class its windows carry, and
// so the desktop entry and icon the system shows for them.
std::unique_ptr<Platform> make_platform(std::function<void(GtkShell&)> prepare = {}, std::string program = "korvel");

}  // namespace korvel::shell::gtk
