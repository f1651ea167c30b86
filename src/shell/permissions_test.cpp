/*
 * Runs check_permission over a table of callers against the capability the program itself builds,
 * so a changed grant can fail a case as well as a changed check. Each row holds a key, a calling
 * context and the expected verdict, and one parameterised body compares the answer. The refused
 * rows vary the key, the window, the origin or the frame.
 */
#include "shell/permissions.hpp"

#include <gtest/gtest.h>

#include "shell/refusals.hpp"

namespace korvel::shell {
namespace {

struct PermissionCase {
  // Becomes the test's name suffix, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  const char* key;
  CallContext context;
  bool allowed;
};

// The caller of both allowed rows; the rows that refuse it do so because of their key alone.
const CallContext kEditor{
    .window_label = "main", .origin = "korvel://localhost", .top_frame = true, .embedded_page = true};

class PermissionTable : public ::testing::TestWithParam<PermissionCase> {};

TEST_P(PermissionTable, AnswersAsTheGrantsSay) {
  // Static, so the capability is built once, at the first case, and shared by the later ones.
  static const auto capability = manifest::build_capability();
  const auto& c = GetParam();
  const auto refusal = check_permission(capability, c.key, c.context);
  if (c.allowed) {
    EXPECT_EQ(refusal, std::nullopt);
  } else {
    // Compares the whole text, so a refusal in other words fails too.
    EXPECT_EQ(refusal, command_not_allowed(c.key));
  }
}

// The "main2" row catches a label pattern matched as a prefix; the embedded preview row differs
// from the editor in its label only.
INSTANTIATE_TEST_SUITE_P(
    Capability, PermissionTable,
    ::testing::Values(
        PermissionCase{"read_from_main", "plugin:fs|read_text_file", kEditor, true},
        PermissionCase{"close_from_main", "plugin:window|close", kEditor, true},
        PermissionCase{"preview_window_refused",
                       "plugin:fs|read_text_file",
                       {.window_label = "game-preview",
                        .origin = "http://127.0.0.1:4000",
                        .top_frame = true,
                        .embedded_page = false},
                       false},
        PermissionCase{
            "preview_window_even_if_embedded",
            "plugin:fs|read_text_file",
            {.window_label = "game-preview", .origin = "korvel://localhost", .top_frame = true, .embedded_page = true},
            false},
        PermissionCase{
            "main_navigated_elsewhere",
            "plugin:fs|read_text_file",
            {.window_label = "main", .origin = "https://example.com", .top_frame = true, .embedded_page = false},
            false},
        PermissionCase{
            "subframe_of_main",
            "plugin:fs|read_text_file",
            {.window_label = "main", .origin = "korvel://localhost", .top_frame = false, .embedded_page = true},
            false},
        PermissionCase{"window_setter", "plugin:window|set_title", kEditor, false},
        PermissionCase{"own_command_is_not_a_service_command", "start_game_preview", kEditor, false},
        PermissionCase{
            "label_with_a_character_more",
            "plugin:fs|read_text_file",
            {.window_label = "main2", .origin = "korvel://localhost", .top_frame = true, .embedded_page = true},
            false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvel::shell
