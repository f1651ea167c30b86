/*
 * Pins the permission list so that adding or removing a command makes a test fail. The counts and
 * per-grant checks cover the whole table, while the named keys spot-check what must be granted and
 * what must be absent. grant is also tried on its own, and the scope's allow lists are compared
 * whole and in order.
 */
#include "manifest/capability.hpp"

#include <gtest/gtest.h>

namespace korvel::manifest {
namespace {

TEST(Capability, GrantsTheTableOfCommandsEachToMainForLocalPagesOnly) {
  const auto capability = build_capability();
  std::size_t listed = 0;
  for (const auto& [service, commands] : granted_commands()) listed += commands.size();
  EXPECT_EQ(listed, 113u);
  // Repeating a command in the table would raise listed to 114, while its identical grant would
  // leave the keys at 113.
  EXPECT_EQ(capability.grants.size(), 113u) << "no command is listed twice";
  for (const auto& [key, grants] : capability.grants) {
    // Stops here if the list is empty, before grants[0] is read.
    ASSERT_EQ(grants.size(), 1u) << key;
    EXPECT_EQ(grants[0].windows, std::vector<std::string>{"main"}) << key;
    EXPECT_TRUE(grants[0].webviews.empty()) << key;
    EXPECT_EQ(grants[0].context, GrantContext::local) << key;
    EXPECT_TRUE(grants[0].scope_reference.empty()) << key;
    EXPECT_TRUE(key.starts_with("plugin:")) << key;
  }
}

TEST(Capability, HoldsWhatTheEditorCallsAndNoWindowSetterOrOwnCommand) {
  const auto capability = build_capability();
  for (const char* key :
       {"plugin:fs|exists", "plugin:fs|mkdir", "plugin:fs|read_dir", "plugin:fs|read_file", "plugin:fs|read_text_file",
        "plugin:fs|remove", "plugin:fs|rename", "plugin:fs|stat", "plugin:fs|write_file", "plugin:fs|write_text_file",
        "plugin:dialog|open", "plugin:path|join", "plugin:path|resolve_directory", "plugin:opener|open_url",
        "plugin:opener|reveal_item_in_dir", "plugin:webview|create_webview_window", "plugin:window|get_all_windows",
        "plugin:window|close"}) {
    EXPECT_NE(capability.find(key), nullptr) << key;
  }
  // The last key differs from a granted one in case only, and the two preview commands lack the
  // "plugin:" prefix that build_capability puts on each key.
  for (const char* key :
       {"plugin:window|set_title", "plugin:window|set_size", "plugin:window|set_fullscreen", "plugin:window|minimize",
        "plugin:process|exit", "plugin:shell|open", "start_game_preview", "stop_game_preview", "plugin:fs|READ_FILE"}) {
    EXPECT_EQ(capability.find(key), nullptr) << key;
  }
}

TEST(Capability, AnIdenticalGrantChangesNothing) {
  Capability capability;
  const CommandGrant grant{.windows = {"main"}, .webviews = {}, .context = GrantContext::local, .scope_reference = {}};
  capability.grant("plugin:fs|stat", grant);
  capability.grant("plugin:fs|stat", grant);
  EXPECT_EQ(capability.find("plugin:fs|stat")->size(), 1u);
  // Only the window label differs, which is enough to make it a second grant.
  capability.grant(
      "plugin:fs|stat",
      CommandGrant{.windows = {"other"}, .webviews = {}, .context = GrantContext::local, .scope_reference = {}});
  EXPECT_EQ(capability.find("plugin:fs|stat")->size(), 2u);
}

TEST(GlobalScope, AllowsTheFiveFoldersAndFourSchemesWithNothingDenied) {
  const auto scope = build_global_scope();
  EXPECT_EQ(scope.allow_patterns("fs", "path"),
            (std::vector<std::string>{"$HOME/**", "$DESKTOP/**", "$DOCUMENT/**", "$DOWNLOAD/**", "$TEMP/**"}));
  EXPECT_EQ(scope.allow_patterns("opener", "url"),
            (std::vector<std::string>{"mailto:*", "tel:*", "http://*", "https://*"}));
  EXPECT_TRUE(scope.of("fs").deny.empty());
  EXPECT_TRUE(scope.of("opener").deny.empty());
  // Each entry carries its pattern alone, with no second member.
  for (const auto& entry : scope.of("fs").allow) EXPECT_EQ(entry.size(), 1u) << entry.dump();
}

}  // namespace
}  // namespace korvel::manifest
