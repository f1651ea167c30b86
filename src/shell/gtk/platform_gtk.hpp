#pragma once
// The shell over GTK 3 + WebKitGTK. Includes no GTK header, so the host can make the
// platform without knowing GTK.
#include <memory>

#include "shell/app.hpp"

namespace korvel::shell::gtk {

// The custom URI scheme the embedded files are served on: korvel://localhost/<key>.
inline constexpr const char* kScheme = "korvel";
inline constexpr const char* kEmbeddedOrigin = "korvel://localhost";

std::unique_ptr<Platform> make_platform();

}  // namespace korvel::shell::gtk
