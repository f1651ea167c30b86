#pragma once
// Everything the desktop shell needs to know about the application before it opens a
// window. All of it is constant; build_app_manifest assembles it once at start-up.
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "manifest/asset_table.hpp"
#include "manifest/capability.hpp"

namespace korvel::manifest {

inline constexpr std::string_view kProductName = "Project Korvel";
inline constexpr std::string_view kVersion = "0.8.7";
// Reverse-domain identity; also names the per-user data folder of the web view.
inline constexpr std::string_view kIdentifier = "com.projectkorvel.editor";
inline constexpr std::string_view kFrontendDist = "../dist";
// Development builds only; a release build serves its pages from the embedded files.
inline constexpr std::string_view kDevUrl = "http://127.0.0.1:5173";
inline constexpr std::string_view kMainWindowLabel = "main";
// The embedded picture shown as the window icon: 32 x 32, 4,096 bytes as RGBA.
inline constexpr std::string_view kWindowIconKey = "/icon_32.png";
inline constexpr int kWindowIconSize = 32;

struct SemanticVersion {
  std::uint64_t major = 0, minor = 0, patch = 0;
  std::string pre_release;  // after "-", empty when none
  std::string build;        // after "+", empty when none
  friend bool operator==(const SemanticVersion&, const SemanticVersion&) = default;
};
std::expected<SemanticVersion, std::string> parse_semantic_version(std::string_view text);

// The settings of one window. Defaults are the shell's usual ones; the main window
// differs in title, size and native file drag-and-drop.
struct WindowDefinition {
  std::string label;
  bool create_at_start = true;
  std::string url = "index.html";  // relative: taken from the embedded files
  std::string title;
  double width = 800, height = 600;  // logical pixels
  std::optional<std::pair<double, double>> position;  // none: the system places it
  bool center = false;
  std::optional<std::pair<double, double>> min_size, max_size;
  // Off: files dragged from the system reach the page as web drop events.
  bool native_file_drop = true;
  bool resizable = true, maximizable = true, minimizable = true, closable = true;
  bool fullscreen = false, maximized = false;
  bool focus = true, focusable = true;
  bool visible = true;
  bool decorations = true;
  bool transparent = false;
  bool shadow = true;
  bool always_on_top = false, always_on_bottom = false, visible_on_all_workspaces = false;
  bool content_protected = false, skip_taskbar = false;
  std::optional<std::string> theme;  // none: follows the system
  bool incognito = false;
  bool zoom_hotkeys = false;
  bool browser_extensions = false;
  bool https_origin = false;  // pages live under the plain form of the app's origin
  bool javascript_disabled = false;
  std::optional<bool> devtools;  // none: the shell's default
  std::optional<std::string> user_agent, proxy_url, background_color, data_directory, parent;
};

struct SecuritySettings {
  std::optional<std::string> content_security_policy;  // none: no CSP added
  bool local_file_protocol = false;                     // opens no folder
  std::vector<std::pair<std::string, std::string>> extra_headers;
};

struct PackageInfo {
  std::string name;
  SemanticVersion version;
};

struct AppManifest {
  std::string product_name;
  SemanticVersion version;
  std::string identifier;
  std::vector<WindowDefinition> windows;
  SecuritySettings security;
  bool tray_icon = false, app_menu = false;
  std::string frontend_dist;
  std::string dev_url;
  std::vector<std::string> bundle_icons;  // packaging inputs, unused at run time
  PackageInfo package;
  Capability capability;
  GlobalScope scope;
  std::string window_icon_key;
  AssetTable assets{{}};
};

// The main window as the application defines it.
WindowDefinition main_window_definition();

// Fails only when one of its constants does not parse.
std::expected<AppManifest, std::string> build_app_manifest();

}  // namespace korvel::manifest
