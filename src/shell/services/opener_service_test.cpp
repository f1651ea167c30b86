/*
 * Tests the opener commands against real scopes and a recording opener. The fixture makes a
 * temporary home with a sibling folder outside it, and resolves the global scope with HOME and
 * TMPDIR both pointing at that home. Each test mixes granted and refused calls, then reads the
 * opener's record to prove that just the granted ones got through.
 */
#include "shell/services/opener_service.hpp"

#include <fstream>

#include <gtest/gtest.h>

#include "shell/refusals.hpp"
#include "shell/testing/fixed_environment.hpp"
#include "shell/testing/recording_opener.hpp"
#include "shell/testing/service_call.hpp"
#include "shell/testing/temp_folder.hpp"

namespace korvel::shell {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class OpenerServiceTest : public ::testing::Test {
 protected:
  // Declared before home, whose initialiser reads it; members initialise in declaration order.
  testing::TempFolder root;
  fs::path home = root / "home";
  std::shared_ptr<testing::RecordingOpener> opener = std::make_shared<testing::RecordingOpener>();
  Service service;

  void SetUp() override {
    fs::create_directories(home / "proj");
    fs::create_directories(root / "outside");
    const auto global = manifest::build_global_scope();
    service = make_opener_service(
        opener, UrlScope::from_global_scope(global),
        FsScope::from_global_scope(global, resolve_path_variables(testing::fixed_environment(
                                               {{"HOME", home.string()}, {"TMPDIR", home.string()}}))));
  }
  CommandResult call(const std::string& command, const json& args) {
    return testing::call(service, command, args);
  }
};

TEST_F(OpenerServiceTest, OpensOnlyAddressesInTheUrlScope) {
  EXPECT_TRUE(call("open_url", {{"url", "mailto:team@example.com"}}).has_value());
  EXPECT_TRUE(call("open_url", {{"url", "https://example.com/help"}}).has_value());
  EXPECT_EQ(call("open_url", {{"url", "file:///etc/passwd"}}).error(), "open_url: forbidden url: file:///etc/passwd");
  EXPECT_EQ(call("open_url", json::object()).error(), missing_argument("open_url", "url"));
  // The forbidden address and the call without a url left no trace: both were refused before the
  // opener was asked.
  EXPECT_EQ(opener->opened_urls(), (std::vector<std::string>{"mailto:team@example.com", "https://example.com/help"}));

  // The scope grants mailto, so the error below is the opener's own text, wrapped with the
  // command, step and address.
  opener->fail_with("no handler for mailto");
  EXPECT_EQ(call("open_url", {{"url", "mailto:x@example.com"}}).error(),
            "open_url: open failed for mailto:x@example.com: no handler for mailto");
}

TEST_F(OpenerServiceTest, RevealsOnlyExistingPathsInTheFileScope) {
  std::ofstream(home / "proj/project.json") << "{}";
  std::ofstream(root / "outside/x") << "x";
  EXPECT_TRUE(call("reveal_item_in_dir", {{"path", (home / "proj/project.json").string()}}).has_value());
  // The file exists, so a missing file can't be the reason for this refusal.
  EXPECT_FALSE(call("reveal_item_in_dir", {{"path", (root / "outside/x").string()}}).has_value());
  EXPECT_FALSE(call("reveal_item_in_dir", {{"path", (home / "proj/none").string()}}).has_value());
  // Relative, so it is refused even though home holds that very file.
  EXPECT_FALSE(call("reveal_item_in_dir", {{"path", "proj/project.json"}}).has_value());
  EXPECT_EQ(opener->revealed_paths(), std::vector<fs::path>{home / "proj/project.json"});
}

}  // namespace
}  // namespace korvel::shell
