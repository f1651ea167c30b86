/*
 * Checks the assembled manifest field by field and the version parser case by case. The first two
 * tests each call build_app_manifest and stop at once if it fails, since the later lines
 * dereference the result. Identity and window values are written out as literals, not taken from
 * the header's constants, so a changed constant shows up here as a failure. The parser test runs
 * one table in which an absent expected value means the text must be refused.
 */
#include "manifest/app_manifest.hpp"

#include <gtest/gtest.h>

namespace korvel::manifest {
namespace {

TEST(AppManifest, CarriesTheApplicationsIdentity) {
  auto manifest = build_app_manifest();
  ASSERT_TRUE(manifest) << manifest.error();
  EXPECT_EQ(manifest->product_name, "Project Korvel");
  // The extra parentheses keep the commas inside the braces from being read by the preprocessor as
  // further macro arguments.
  EXPECT_EQ(manifest->version, (SemanticVersion{0, 8, 7, "", ""}));
  EXPECT_EQ(manifest->package.name, "Project Korvel");
  EXPECT_EQ(manifest->package.version, manifest->version);
  EXPECT_FALSE(manifest->identifier.empty());
  EXPECT_EQ(manifest->frontend_dist, "../dist");
  EXPECT_FALSE(manifest->security.content_security_policy);
  EXPECT_FALSE(manifest->security.local_file_protocol);
  EXPECT_TRUE(manifest->security.extra_headers.empty());
  EXPECT_FALSE(manifest->tray_icon);
  EXPECT_FALSE(manifest->app_menu);
  EXPECT_EQ(manifest->bundle_icons,
            (std::vector<std::string>{"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png",
                                      "icons/icon.icns", "icons/icon.ico"}));
  EXPECT_EQ(manifest->window_icon_key, "/icon_32.png");
  // Compares counts only; the bytes of the entries are not looked at here.
  EXPECT_EQ(manifest->assets.size(), embedded_assets().size());
  EXPECT_NE(manifest->capability.find("plugin:fs|read_text_file"), nullptr);
  EXPECT_FALSE(manifest->scope.allow_patterns("fs", "path").empty());
}

TEST(AppManifest, DefinesOneMainWindow) {
  auto manifest = build_app_manifest();
  ASSERT_TRUE(manifest);
  // front() on an empty vector is undefined, so a wrong count must stop the test before the next
  // line.
  ASSERT_EQ(manifest->windows.size(), 1u);
  const WindowDefinition& main = manifest->windows.front();
  EXPECT_EQ(main.label, "main");
  EXPECT_TRUE(main.create_at_start);
  EXPECT_EQ(main.url, "index.html");
  EXPECT_EQ(main.title, "Project Korvel");
  EXPECT_EQ(main.width, 1200);
  EXPECT_EQ(main.height, 700);
  EXPECT_FALSE(main.position);
  EXPECT_FALSE(main.center);
  EXPECT_FALSE(main.min_size);
  EXPECT_FALSE(main.max_size);
  EXPECT_FALSE(main.native_file_drop);
  EXPECT_TRUE(main.resizable && main.maximizable && main.minimizable && main.closable);
  EXPECT_FALSE(main.fullscreen || main.maximized);
  EXPECT_TRUE(main.focus && main.focusable && main.visible && main.decorations && main.shadow);
  EXPECT_FALSE(main.transparent || main.always_on_top || main.always_on_bottom || main.visible_on_all_workspaces);
  EXPECT_FALSE(main.content_protected || main.skip_taskbar || main.incognito);
  EXPECT_FALSE(main.theme);
  EXPECT_FALSE(main.zoom_hotkeys);
  EXPECT_FALSE(main.browser_extensions);
  EXPECT_FALSE(main.https_origin);
  EXPECT_FALSE(main.javascript_disabled);
  EXPECT_FALSE(main.devtools);
  EXPECT_FALSE(main.user_agent || main.proxy_url || main.background_color || main.data_directory || main.parent);
}

TEST(SemanticVersion, ParsesAndRejects) {
  struct Case {
    std::string_view text;
    std::optional<SemanticVersion> expected;
  };
  // The refused texts cover a missing and a fourth number, a leading zero, a letter, no text at
  // all, an empty pre-release after "-", and an empty identifier between two dots.
  const Case cases[] = {
      {"0.8.7", SemanticVersion{0, 8, 7, "", ""}},
      {"10.20.30", SemanticVersion{10, 20, 30, "", ""}},
      {"1.0.0-beta.2+build.5", SemanticVersion{1, 0, 0, "beta.2", "build.5"}},
      {"0.8", std::nullopt},
      {"0.8.7.0", std::nullopt},
      {"01.8.7", std::nullopt},
      {"0.8.x", std::nullopt},
      {"", std::nullopt},
      {"1.0.0-", std::nullopt},
      {"1.0.0+a..b", std::nullopt},
  };
  for (const auto& c : cases) {
    auto parsed = parse_semantic_version(c.text);
    if (c.expected) {
      // The streamed text is evaluated only when the assertion fails, so error() is not called on
      // a result that holds a value.
      ASSERT_TRUE(parsed) << c.text << ": " << parsed.error();
      EXPECT_EQ(*parsed, *c.expected) << c.text;
    } else {
      EXPECT_FALSE(parsed) << c.text;
    }
  }
}

}  // namespace
}  // namespace korvel::manifest
