/*
 * Checks the start-up sequence, the installed command handler and the dedicated thread without
 * opening a window. Fixture supplies replacement steps that log their names, and a platform that
 * keeps the application it is handed, so a test can see both the order of the steps and how far a
 * failing start got. The manifest thread stays the real one unless a test replaces it. The
 * remaining tests call install_own_commands and run_on_dedicated_thread directly.
 */
#include <pthread.h>

#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "host/preview_state.hpp"
#include "host/run.hpp"
#include "shell/testing/recorded_answer.hpp"

namespace korvel::host {
namespace {

// Stands in for the GTK shell: records what it was given instead of opening windows.
struct RecordingPlatform : shell::Platform {
  // Held apart from the platform and shared with the fixture, because run_with destroys its
  // platform on returning and the tests look at the record afterwards.
  struct Record {
    int runs = 0;
    std::optional<shell::Application> app;
  };
  explicit RecordingPlatform(std::shared_ptr<Record> record, std::expected<void, std::string> result = {})
      : record(std::move(record)), result(std::move(result)) {}
  std::expected<void, std::string> run(shell::Application app) override {
    ++record->runs;
    record->app = std::move(app);
    return result;
  }
  std::shared_ptr<Record> record;
  std::expected<void, std::string> result;
};

struct Fixture {
  std::shared_ptr<RecordingPlatform::Record> record = std::make_shared<RecordingPlatform::Record>();
  std::vector<std::string> steps;
  std::ostringstream errors;

  // The closures capture `this` and the stream is passed by address, so the fixture must outlive
  // the run. `platform_result` is what the shell's run will report.
  RunDeps deps(std::expected<void, std::string> platform_result = {}) {
    RunDeps d;
    d.install_own_commands = [this](shell::Builder&) { steps.push_back("own commands"); };
    d.register_services = [this](shell::Builder& b) {
      steps.push_back("services");
      b.service({"fs", {}}).service({"dialog", {}}).service({"opener", {}});
    };
    // Runs on the manifest thread, yet needs no lock on `steps`: run_with waits for that thread
    // before it goes on.
    d.build_manifest = [this] {
      steps.push_back("manifest");
      return manifest::build_app_manifest();
    };
    d.make_platform = [this, platform_result] {
      steps.push_back("platform");
      return std::make_unique<RecordingPlatform>(record, platform_result);
    };
    d.errors = &errors;
    return d;
  }
};

TEST(RunWith, HandsEverythingToTheShellInOrder) {
  Fixture f;
  EXPECT_EQ(run_with(f.deps()), 0);
  // The manifest comes after both registrations and before the platform; the two failure tests
  // below depend on this order.
  EXPECT_EQ(f.steps, (std::vector<std::string>{"own commands", "services", "manifest", "platform"}));
  ASSERT_EQ(f.record->runs, 1);
  const shell::Application& app = *f.record->app;
  EXPECT_TRUE(app.link_interception);
  ASSERT_TRUE(app.setup);
  EXPECT_TRUE(app.setup());
  ASSERT_EQ(app.services.size(), 3u);
  EXPECT_EQ(app.services[0].name, "fs");
  EXPECT_EQ(app.services[1].name, "dialog");
  EXPECT_EQ(app.services[2].name, "opener");
  EXPECT_EQ(app.manifest.product_name, "Project Korvel");
  EXPECT_EQ(f.errors.str(), "");
}

TEST(RunWith, FailingBuilderStopsWith101BeforeAnyWindow) {
  Fixture f;
  RunDeps deps = f.deps();
  // Replaces the logging step, so "manifest" does not appear in `steps` here; the missing
  // "platform" shows where the start stopped.
  deps.build_manifest = []() -> std::expected<manifest::AppManifest, std::string> {
    return std::unexpected("not a semantic version: 0.8");
  };
  EXPECT_EQ(run_with(std::move(deps)), 101);
  EXPECT_EQ(f.record->runs, 0);
  EXPECT_EQ(std::ranges::count(f.steps, "platform"), 0);
  const std::string text = f.errors.str();
  // One line break means one message: the later platform step added no second one.
  EXPECT_EQ(std::ranges::count(text, '\n'), 1) << text;
  EXPECT_NE(text.find("generated application context failed during its creation"), std::string::npos) << text;
}

TEST(RunWith, ThreadThatCannotStartStopsWith101) {
  Fixture f;
  RunDeps deps = f.deps();
  // Reports failure without calling the body, as the real runner does when it gets no thread.
  deps.run_on_manifest_thread = [](const std::function<void()>&) { return false; };
  EXPECT_EQ(run_with(std::move(deps)), 101);
  EXPECT_EQ(f.record->runs, 0);
  EXPECT_EQ(std::ranges::count(f.steps, "manifest"), 0);
  EXPECT_EQ(f.errors.str(), "unable to create thread with 8MiB stack\n");
}

TEST(RunWith, ShellThatCannotStartStopsWith101) {
  Fixture f;
  EXPECT_EQ(run_with(f.deps(std::unexpected("cannot open display"))), 101);
  // Unlike the failures above, this one comes from inside the shell, so the platform has been run
  // once.
  EXPECT_EQ(f.record->runs, 1);
  EXPECT_NE(f.errors.str().find("cannot open display"), std::string::npos);

  // The second way to have no shell: the factory itself yields null, and run_with must stop before
  // using it.
  Fixture none;
  RunDeps deps = none.deps();
  deps.make_platform = [] { return std::unique_ptr<shell::Platform>(); };
  EXPECT_EQ(run_with(std::move(deps)), 101);
}

TEST(OwnCommands, ManageAnEmptyPreviewStateAndDispatchByExactName) {
  shell::Builder builder;
  // The default empty theme path keeps this test away from any remembered theme file.
  install_own_commands(builder);
  PreviewState* state = builder.state<PreviewState>();
  ASSERT_NE(state, nullptr);
  EXPECT_FALSE(state->server_task);
  const auto& handler = builder.application().invoke_handler;
  ASSERT_TRUE(handler);

  auto stopped = std::make_shared<shell::testing::RecordedAnswer>();
  // No server is running and the argument is one the command does not need; the answer is still a
  // null value, not an error.
  shell::Invoke stop{"stop_game_preview", {{"ignored", true}}, {"main", "korvel://localhost", true, true}};
  EXPECT_TRUE(handler(stop, stopped));
  ASSERT_TRUE(stopped->value);
  EXPECT_TRUE(stopped->value->is_null());

  auto other = std::make_shared<shell::testing::RecordedAnswer>();
  // Differs from the real name only in the case of its last letter. The handler must return false
  // and leave the responder untouched.
  shell::Invoke unknown{"stop_game_previeW", nlohmann::json::object(), stop.context};
  EXPECT_FALSE(handler(unknown, other));
  EXPECT_FALSE(other->value || other->error);
}

TEST(DedicatedThread, HasExactlyTheRequestedStackAndItsName) {
  std::size_t stack = 0;
  // Room for the 15 characters of the thread name and its terminating zero.
  char name[16] = {};
  std::thread::id id;
  const bool ran = run_on_dedicated_thread(kManifestThreadStack, kManifestThreadName, [&] {
    pthread_attr_t attr;
    // A failed assertion here leaves only the lambda, so the checks after the join still run.
    ASSERT_EQ(pthread_getattr_np(pthread_self(), &attr), 0);
    pthread_attr_getstacksize(&attr, &stack);
    pthread_attr_destroy(&attr);
    id = std::this_thread::get_id();
    pthread_getname_np(pthread_self(), name, sizeof name);
  });
  ASSERT_TRUE(ran);
  EXPECT_EQ(stack, 8388608u);
  EXPECT_STREQ(name, kManifestThreadName);
  EXPECT_NE(id, std::this_thread::get_id());
}

TEST(DedicatedThread, ReportsAThreadThatCannotBeCreated) {
  bool ran = false;
  // One byte is below the smallest stack pthreads accepts, so setting the size fails and no thread
  // is made.
  EXPECT_FALSE(run_on_dedicated_thread(1, kManifestThreadName, [&] { ran = true; }));
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace korvel::host
