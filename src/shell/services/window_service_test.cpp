/*
 * Runs the window, web-view and app services against an in-memory window manager, without a real
 * window. A test builds its services over one shared fake, sends commands with JSON arguments
 * through the call helper, and then checks both the answer and what the fake recorded. Sharing the
 * fake matters: a window made through the web-view service must be visible to, and closable by,
 * the window service.
 */
#include "shell/services/window_service.hpp"

#include <gtest/gtest.h>

#include "shell/refusals.hpp"
#include "shell/services/app_service.hpp"
#include "shell/testing/fake_window_manager.hpp"
#include "shell/testing/service_call.hpp"

namespace korvel::shell {
namespace {

using nlohmann::json;

// The caller's identity that goes with a command. Its window_label is what a close without a label
// falls back on.
const CallContext kMain{
    .window_label = "main", .origin = "korvel://localhost", .top_frame = true, .embedded_page = true};

// Every call here comes from the editor's own page in the main window.
CommandResult call_from_main(const Service& service, const std::string& command, const json& args) {
  return testing::call(service, command, args, kMain);
}

// Create refuses a label that is still open, so replacing a preview takes a close followed by a
// second create with the same arguments.
TEST(WindowServices, ASecondPreviewReplacesTheFirst) {
  auto windows = std::make_shared<testing::FakeWindowManager>();
  const auto window = make_window_service(windows);
  const auto webview = make_webview_service(windows);
  const json preview = {{"label", "game-preview"},
                        {"url", "http://127.0.0.1:41234/"},
                        {"title", "Preview"},
                        {"width", 1280},
                        {"height", 720}};

  ASSERT_TRUE(call_from_main(webview, "create_webview_window", preview).has_value());
  // The fake starts with "main" and appends new labels, hence this order.
  EXPECT_EQ(call_from_main(window, "get_all_windows", json::object()).value(), (json{"main", "game-preview"}));
  EXPECT_EQ(call_from_main(webview, "get_all_webviews", json::object()).value(),
            (json{{{"label", "main"}, {"windowLabel", "main"}},
                  {{"label", "game-preview"}, {"windowLabel", "game-preview"}}}));
  EXPECT_EQ(call_from_main(webview, "create_webview_window", preview).error(),
            "create_webview_window: a window with label \"game-preview\" already exists");

  ASSERT_TRUE(call_from_main(window, "close", {{"label", "game-preview"}}).has_value());
  ASSERT_TRUE(call_from_main(webview, "create_webview_window", preview).has_value());
  // Create was called three times, but the refused call never reached the fake, so two requests
  // are recorded and index 1 is the replacement.
  const auto created = windows->created();
  ASSERT_EQ(created.size(), 2u);
  EXPECT_EQ(created[1].url, "http://127.0.0.1:41234/");
  EXPECT_EQ(created[1].title, "Preview");
  EXPECT_EQ(created[1].width, 1280);
  EXPECT_EQ(created[1].height, 720);
}

TEST(WindowServices, CloseWithoutLabelClosesTheCallingWindowAndAnUnknownOneFails) {
  auto windows = std::make_shared<testing::FakeWindowManager>(std::vector<std::string>{"main", "game-preview"});
  const auto window = make_window_service(windows);
  // The message has two parts: the service's prefix, which names the command and label, and the
  // fake's own text, "no window is labelled nope".
  EXPECT_EQ(call_from_main(window, "close", {{"label", "nope"}}).error(),
            "close: close window failed for nope: no window is labelled nope");
  // Empty arguments leave the context as the only source of a label, so "game-preview" has to
  // close while "main" stays open.
  const CallContext preview{.window_label = "game-preview", .origin = "", .top_frame = true, .embedded_page = false};
  ASSERT_TRUE(testing::call(window, "close", json::object(), preview).has_value());
  EXPECT_EQ(windows->closed(), std::vector<std::string>{"game-preview"});
}

TEST(WindowServices, CreateRefusesBadArgumentsBeforeOpeningAnything) {
  auto windows = std::make_shared<testing::FakeWindowManager>();
  const auto webview = make_webview_service(windows);
  const struct {
    json args;
    std::string refusal;
  } cases[] = {
      {{{"url", "/"}}, missing_argument("create_webview_window", "label")},
      {{{"label", "p"}}, missing_argument("create_webview_window", "url")},
      {{{"label", "p"}, {"url", "/"}, {"width", "800"}},
       mistyped_argument("create_webview_window", "width", "a number")},
      {{{"label", "p"}, {"url", "/"}, {"height", -1}},
       mistyped_argument("create_webview_window", "height", "a positive number")},
      {{{"label", "p q"}, {"url", "/"}}, "create_webview_window: invalid window label \"p q\""},
      {{{"label", "main"}, {"url", "https://example.com"}},
       "create_webview_window: a window with label \"main\" already exists"},
  };
  // A failing case prints its arguments, since the table rows have no names.
  for (const auto& c : cases)
    EXPECT_EQ(call_from_main(webview, "create_webview_window", c.args).error(), c.refusal) << c.args.dump();
  EXPECT_TRUE(windows->created().empty());
  // The refused rows also used the label "p", so success here shows that none of them left it
  // taken.
  const auto defaults = call_from_main(webview, "create_webview_window", {{"label", "p"}, {"url", "/"}});
  ASSERT_TRUE(defaults.has_value());
  EXPECT_EQ(windows->created().at(0).width, 800);
  EXPECT_EQ(windows->created().at(0).height, 600);
}

TEST(AppService, AnswersTheManifestIdentity) {
  const auto app = make_app_service(manifest_app_info());
  EXPECT_EQ(call_from_main(app, "name", json::object()).value(), "Project Korvel");
  EXPECT_EQ(call_from_main(app, "version", json::object()).value(), "0.8.7");
  EXPECT_TRUE(call_from_main(app, "identifier", json::object()).value().is_string());
  // The call helper looks the command up with at(), so bundle_type has to be a registered command
  // that answers with this refusal.
  EXPECT_EQ(call_from_main(app, "bundle_type", json::object()).error(), "plugin:app|bundle_type is not supported by this shell");
}

}  // namespace
}  // namespace korvel::shell
