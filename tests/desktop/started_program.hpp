// A program a desktop test starts, as the leader of a process group of its own. The web
// engine's network and web processes that the program starts are in that group; they
// outlive the program by a second or so and still write its profile, so a test waits for
// the whole group before it starts the next program on the profile or removes it.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace korvel::road_test {

// Starts `program` with the test's environment plus `environment` ("NAME=value" each), its
// standard error in `errors`; `before_exec` runs in the child just before the program does.
template <typename BeforeExec>
pid_t start_program(const std::filesystem::path& program, const std::vector<std::string>& environment,
                    const std::filesystem::path& errors, BeforeExec before_exec) {
  const pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    for (const auto& setting : environment) {
      const auto eq = setting.find('=');
      setenv(setting.substr(0, eq).c_str(), setting.substr(eq + 1).c_str(), 1);
    }
    before_exec();
    if (!freopen(errors.c_str(), "w", stderr)) _exit(126);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // Also here, so the group exists whichever of the two runs first.
  if (pid > 0) setpgid(pid, pid);
  return pid;
}

inline pid_t start_program(const std::filesystem::path& program, const std::vector<std::string>& environment,
                           const std::filesystem::path& errors) {
  return start_program(program, environment, errors, [] {});
}

// Waits for what is left of the group `leader` led once the leader has been reaped; what is
// still there after `grace` is killed. A process that cannot be reaped (no reaper in a
// container) is not waited for beyond a second more.
inline void wait_for_group(pid_t leader, std::chrono::milliseconds grace = std::chrono::seconds(5)) {
  if (leader <= 0) return;
  using Clock = std::chrono::steady_clock;
  const auto killed_by = Clock::now() + grace;
  const auto given_up_by = killed_by + std::chrono::seconds(1);
  bool killed = false;
  while (kill(-leader, 0) == 0 && Clock::now() < given_up_by) {
    if (!killed && Clock::now() > killed_by) {
      kill(-leader, SIGKILL);
      killed = true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// Ends the whole group at once (a test's tear-down), then waits for it.
inline void kill_group(pid_t leader) {
  if (leader <= 0) return;
  kill(-leader, SIGKILL);
  waitpid(leader, nullptr, 0);
  wait_for_group(leader, std::chrono::milliseconds(0));
}

// The exit status of a program started by `start_program` once it and its group have ended;
// -1 when it is still running after `limit` (it is left running), -2 when a signal ended it.
inline int wait_for_program(pid_t pid, std::chrono::seconds limit) {
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  wait_for_group(pid);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
}

}  // namespace korvel::road_test
