/*
 * Drives route() with one small service, an own handler and a permission check, which record what
 * reaches them. The tests compare each answer with those records, so a refusal is also shown to
 * have come before the code behind it ran. The fixture's route() expects the answer to be there as
 * soon as the router returns, which works because the handlers here answer before returning.
 */
#include "shell/command_router.hpp"

#include <gtest/gtest.h>

#include "shell/refusals.hpp"
#include "shell/testing/recorded_answer.hpp"

namespace korvel::shell {
namespace {

using Answer = testing::RecordedAnswer;

// Meets all the conditions for an own command; the subframe and navigated cases below each clear
// one flag of it.
CallContext from_main() { return {"main", "korvel://localhost", true, true}; }

struct Router : ::testing::Test {
  std::vector<std::string> ran;       // service commands that ran
  std::vector<std::string> own_seen;  // names the own handler saw
  std::vector<std::string> checked;   // keys the permission check saw

  // The lambdas capture the fixture and write to its vectors, so the router must not outlive the
  // test.
  CommandRouter make() {
    Service echo{"echo", {}};
    echo.commands["say"] = [this](const nlohmann::json& args, const CallContext&) -> CommandResult {
      ran.push_back("say");
      // Without a "text" argument this gives JSON null, which still counts as a success.
      return args.value("text", nlohmann::json());
    };
    echo.commands["fail"] = [this](const nlohmann::json&, const CallContext&) -> CommandResult {
      ran.push_back("fail");
      return std::unexpected("fail: it broke");
    };
    echo.commands["throw"] = [](const nlohmann::json&, const CallContext&) -> CommandResult {
      throw std::runtime_error("boom");
    };
    return CommandRouter(
        {echo},
        [this](const Invoke& call, const ResponderPtr& responder) {
          own_seen.push_back(call.command);
          // The name is recorded before it is declined, so own_seen also lists names that end as
          // "not found".
          if (call.command != "stop_game_preview") return false;
          responder->resolve(nullptr);
          return true;
        },
        [this](std::string_view key, const CallContext& context) -> std::optional<std::string> {
          checked.emplace_back(key);
          // The refused key is missing from the service table too. Its "not allowed" answer
          // therefore proves that permission is decided before the lookup.
          if (context.window_label == "main" && key != "plugin:echo|secret") return std::nullopt;
          return command_not_allowed(key);
        });
  }

  std::shared_ptr<Answer> route(const CommandRouter& router, std::string command, nlohmann::json args,
                                CallContext context = from_main()) {
    auto answer = std::make_shared<Answer>();
    router.route({std::move(command), std::move(args), std::move(context)}, answer);
    // Catches both a call left without an answer and one answered twice.
    EXPECT_EQ(answer->answers, 1);
    return answer;
  }
};

TEST_F(Router, RunsPermittedServiceCommands) {
  auto router = make();
  EXPECT_EQ(route(router, "plugin:echo|say", {{"text", "hi"}})->value, "hi");
  EXPECT_EQ(route(router, "plugin:echo|fail", nlohmann::json::object())->error, "fail: it broke");
  EXPECT_EQ(route(router, "plugin:echo|throw", nlohmann::json::object())->error, "boom");
  // The check is given the whole key rather than its split halves, once for each call.
  EXPECT_EQ(checked, (std::vector<std::string>{"plugin:echo|say", "plugin:echo|fail", "plugin:echo|throw"}));
  EXPECT_TRUE(own_seen.empty());
}

TEST_F(Router, RefusesBeforeAnythingRuns) {
  auto router = make();
  CallContext preview{"game-preview", "http://127.0.0.1:4000", true, false};
  CallContext subframe = from_main();
  subframe.top_frame = false;
  CallContext navigated = from_main();
  navigated.embedded_page = false;
  struct Case {
    std::string command;
    nlohmann::json args;
    CallContext context;
    std::string error;
  };
  // The preview window is refused by the permission check for the service command, and by the
  // window label for the own command. The two "not found" service cases come from "main", so they
  // pass the check and fail in the lookup: one on the command, one on the service.
  const Case cases[] = {
      {"plugin:echo|say", {{"text", "x"}}, preview, "plugin:echo|say not allowed"},
      {"plugin:echo|secret", nlohmann::json::object(), from_main(), "plugin:echo|secret not allowed"},
      {"plugin:echo|missing", nlohmann::json::object(), from_main(), "Command plugin:echo|missing not found"},
      {"plugin:other|say", nlohmann::json::object(), from_main(), "Command plugin:other|say not found"},
      {"plugin:echo|say", nlohmann::json::array(), from_main(),
       "invalid args for command `plugin:echo|say`: the arguments must be an object"},
      // The own commands: only window "main", its top frame, its embedded page.
      {"stop_game_preview", nlohmann::json::object(), preview, "stop_game_preview not allowed"},
      {"stop_game_preview", nlohmann::json::object(), subframe, "stop_game_preview not allowed"},
      {"start_game_preview", {{"gameDir", "/home"}}, navigated, "start_game_preview not allowed"},
      {"Stop_game_preview", nlohmann::json::object(), from_main(), "Command Stop_game_preview not found"},
      {"plugin:", nlohmann::json::object(), from_main(), "Command plugin: not found"},
  };
  for (const auto& c : cases) {
    auto answer = route(router, c.command, c.args, c.context);
    EXPECT_EQ(answer->error, c.error) << c.command << " from " << c.context.window_label;
  }
  EXPECT_TRUE(ran.empty());
  // Only the last two cases get past the caller check. Names are matched by case, so the capital S
  // is unknown, and "plugin:" has no bar, so it is not a service key.
  EXPECT_EQ(own_seen, (std::vector<std::string>{"Stop_game_preview", "plugin:"}));
}

TEST_F(Router, HandsOtherNamesToTheOwnHandler) {
  auto router = make();
  auto answer = route(router, "stop_game_preview", {{"anything", 1}});
  EXPECT_TRUE(answer->value.has_value());
  // A null result is still an answer: has_value() tells it apart from a call that was never
  // resolved.
  EXPECT_TRUE(answer->value->is_null());
  EXPECT_EQ(own_seen, (std::vector<std::string>{"stop_game_preview"}));
}

TEST(ServiceKey, Splits) {
  EXPECT_EQ(split_service_key("plugin:fs|read_file"), (std::pair<std::string_view, std::string_view>{"fs", "read_file"}));
  EXPECT_FALSE(split_service_key("plugin:fs"));
  EXPECT_FALSE(split_service_key("plugin:|x"));
  EXPECT_FALSE(split_service_key("plugin:fs|"));
  EXPECT_FALSE(split_service_key("fs|read_file"));
}

}  // namespace
}  // namespace korvel::shell
