/*
 * Answers dialogs from three first-in, first-out queues, one for each kind of dialog, that the
 * test fills before the code under test asks. Each request stores its options, then takes the
 * oldest answer of its kind. The mutex covers queues and records alike, so the test and the code
 * under test may use different threads.
 */
#include "shell/testing/scripted_dialog_provider.hpp"

namespace korvel::shell::testing {

void ScriptedDialogProvider::answer_open(std::vector<std::filesystem::path> picked) {
  std::lock_guard lock(mutex_);
  open_answers_.push_back(std::move(picked));
}

// A scripted nullopt gives the same result as an empty queue, but it uses up a turn, so a cancel
// can be placed between two picks.
void ScriptedDialogProvider::answer_save(std::optional<std::filesystem::path> picked) {
  std::lock_guard lock(mutex_);
  save_answers_.push_back(std::move(picked));
}

void ScriptedDialogProvider::answer_message(bool confirmed) {
  std::lock_guard lock(mutex_);
  message_answers_.push_back(confirmed);
}

std::vector<std::filesystem::path> ScriptedDialogProvider::pick_open(const OpenDialogOptions& options) {
  std::lock_guard lock(mutex_);
  // Recorded before the queue is checked, so unscripted calls show up in open_calls too.
  open_calls_.push_back(options);
  if (open_answers_.empty()) return {};
  auto answer = std::move(open_answers_.front());
  open_answers_.pop_front();
  return answer;
}

std::optional<std::filesystem::path> ScriptedDialogProvider::pick_save(const SaveDialogOptions& options) {
  std::lock_guard lock(mutex_);
  save_calls_.push_back(options);
  if (save_answers_.empty()) return std::nullopt;
  auto answer = std::move(save_answers_.front());
  save_answers_.pop_front();
  return answer;
}

bool ScriptedDialogProvider::show_message(const MessageDialogOptions& options) {
  std::lock_guard lock(mutex_);
  message_calls_.push_back(options);
  if (message_answers_.empty()) return false;
  bool answer = message_answers_.front();
  message_answers_.pop_front();
  return answer;
}

std::vector<OpenDialogOptions> ScriptedDialogProvider::open_calls() const {
  std::lock_guard lock(mutex_);
  return open_calls_;
}
std::vector<SaveDialogOptions> ScriptedDialogProvider::save_calls() const {
  std::lock_guard lock(mutex_);
  return save_calls_;
}
std::vector<MessageDialogOptions> ScriptedDialogProvider::message_calls() const {
  std::lock_guard lock(mutex_);
  return message_calls_;
}

}  // namespace korvel::shell::testing
