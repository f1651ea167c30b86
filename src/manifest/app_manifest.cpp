/*
 * Builds the application's manifest from constants and embedded data, checking the values that a
 * typing mistake could spoil. build_app_manifest runs the checks as it goes and returns the first
 * error as text, so a caller gets either a complete manifest or none. The version goes through
 * parse_semantic_version, which cuts the text into parts and leaves each to a small strict parser,
 * and the development address goes through check_url.
 */
#include "manifest/app_manifest.hpp"

#include <cctype>
#include <charconv>

namespace korvel::manifest {

namespace {

// Takes one numeric part and quotes the whole version in its error. "0" passes, while "01" and an
// empty part are refused.
std::expected<std::uint64_t, std::string> parse_number(std::string_view part, std::string_view whole) {
  std::uint64_t value = 0;
  // Semantic versions forbid leading zeros.
  if (part.empty() || (part.size() > 1 && part.front() == '0'))
    return std::unexpected("not a semantic version: " + std::string(whole));
  auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
  // from_chars stops at the first character that is no digit, so "3.4" gives 3 with `end` short of
  // the part's end; this is what refuses a fourth number. A value beyond 64 bits sets `error`.
  if (error != std::errc{} || end != part.data() + part.size())
    return std::unexpected("not a semantic version: " + std::string(whole));
  return value;
}

// Accepts dot-separated runs of letters, digits and hyphens. An empty run is refused wherever it
// stands, so "rc..1", ".rc" and "rc." all fail.
bool valid_identifiers(std::string_view text) {
  if (text.empty()) return false;
  std::size_t start = 0;
  while (true) {
    const auto dot = text.find('.', start);
    const auto ident = text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    if (ident.empty()) return false;
    // The cast matters: isalnum is undefined for a negative char, which a non-ASCII byte can be.
    for (char c : ident)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
    if (dot == std::string_view::npos) return true;
    start = dot + 1;
  }
}

// scheme://host[:port][/...], enough to catch a mistyped constant.
std::expected<void, std::string> check_url(std::string_view url) {
  const auto sep = url.find("://");
  if (sep == std::string_view::npos || sep == 0) return std::unexpected("not an address: " + std::string(url));
  const auto rest = url.substr(sep + 3);
  const auto host_end = rest.find_first_of(":/");
  if (rest.empty() || host_end == 0) return std::unexpected("not an address: " + std::string(url));
  if (host_end != std::string_view::npos && rest[host_end] == ':') {
    // For "localhost:1420/x", host_end is 9 and the slash is at 14, so 4 characters are taken.
    // With no slash the count becomes huge and substr cuts it at the end of the text.
    auto port = rest.substr(host_end + 1, rest.find('/', host_end) - host_end - 1);
    unsigned value = 0;
    auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
    // A port may be at most 65535, and `end` must reach its last character, so "80a" is refused.
    if (port.empty() || error != std::errc{} || end != port.data() + port.size() || value > 65535)
      return std::unexpected("not an address: " + std::string(url));
  }
  return {};
}

}  // namespace

std::expected<SemanticVersion, std::string> parse_semantic_version(std::string_view text) {
  SemanticVersion version;
  std::string_view core = text;
  // The build part must come off before the search for a dash, since it may hold dashes itself:
  // "1.2.3-rc.1+a-b" gives build "a-b", then pre-release "rc.1", then core "1.2.3".
  if (auto plus = core.find('+'); plus != std::string_view::npos) {
    version.build = std::string(core.substr(plus + 1));
    if (!valid_identifiers(version.build)) return std::unexpected("not a semantic version: " + std::string(text));
    core = core.substr(0, plus);
  }
  // The first dash ends the core, so later ones stay in the pre-release: "1.0.0-x-y" gives "x-y".
  if (auto dash = core.find('-'); dash != std::string_view::npos) {
    version.pre_release = std::string(core.substr(dash + 1));
    if (!valid_identifiers(version.pre_release))
      return std::unexpected("not a semantic version: " + std::string(text));
    core = core.substr(0, dash);
  }
  const auto first = core.find('.');
  const auto second = first == std::string_view::npos ? first : core.find('.', first + 1);
  if (second == std::string_view::npos) return std::unexpected("not a semantic version: " + std::string(text));
  auto major = parse_number(core.substr(0, first), text);
  // For "1.20.3" the dots are at 1 and 4, so this takes 4 - 1 - 1 = 2 characters, "20".
  auto minor = parse_number(core.substr(first + 1, second - first - 1), text);
  auto patch = parse_number(core.substr(second + 1), text);
  if (!major) return std::unexpected(major.error());
  if (!minor) return std::unexpected(minor.error());
  if (!patch) return std::unexpected(patch.error());
  version.major = *major;
  version.minor = *minor;
  version.patch = *patch;
  return version;
}

WindowDefinition main_window_definition() {
  WindowDefinition window;
  window.label = std::string(kMainWindowLabel);
  window.url = "index.html";
  window.title = std::string(kProductName);
  window.width = 1200;
  window.height = 700;
  window.native_file_drop = false;
  return window;
}

std::expected<AppManifest, std::string> build_app_manifest() {
  AppManifest manifest;
  // Configuration: identity, the window, the front-end folder, the bundle icons.
  manifest.product_name = std::string(kProductName);
  auto version = parse_semantic_version(kVersion);
  if (!version) return std::unexpected(version.error());
  // The parsed version is stored here and reused for the package information, so the two cannot
  // differ.
  manifest.version = *version;
  manifest.identifier = std::string(kIdentifier);
  manifest.windows.push_back(main_window_definition());
  for (const auto& window : manifest.windows)
    if (window.label.empty()) return std::unexpected("a window without a label");
  manifest.frontend_dist = std::string(kFrontendDist);
  if (auto url = check_url(kDevUrl); !url) return std::unexpected(url.error());
  manifest.dev_url = std::string(kDevUrl);
  manifest.bundle_icons = {"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png", "icons/icon.icns",
                           "icons/icon.ico"};
  // Package information.
  manifest.package = {manifest.product_name, manifest.version};
  // Permission data: the resolved grants and the scopes.
  manifest.capability = build_capability();
  // The host's start-up calls the same function for its file, dialog and opener services, so a
  // change to it reaches both.
  manifest.scope = build_global_scope();
  // Last the embedded files and the window icon.
  manifest.assets = AssetTable(embedded_assets());
  manifest.window_icon_key = std::string(kWindowIconKey);
  return manifest;
}

}  // namespace korvel::manifest
