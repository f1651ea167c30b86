#pragma once
// A DialogProvider that answers from a script the test sets up beforehand and keeps
// the options of every call. An unscripted call answers as if the user cancelled.
#include <deque>
#include <mutex>

#include "shell/services/dialog_provider.hpp"

namespace korvel::shell::testing {

class ScriptedDialogProvider : public DialogProvider {
 public:
  void answer_open(std::vector<std::filesystem::path> picked);
  void answer_save(std::optional<std::filesystem::path> picked);
  void answer_message(bool confirmed);

  std::vector<std::filesystem::path> pick_open(const OpenDialogOptions& options) override;
  std::optional<std::filesystem::path> pick_save(const SaveDialogOptions& options) override;
  bool show_message(const MessageDialogOptions& options) override;

  std::vector<OpenDialogOptions> open_calls() const;
  std::vector<SaveDialogOptions> save_calls() const;
  std::vector<MessageDialogOptions> message_calls() const;

 private:
  mutable std::mutex mutex_;
  std::deque<std::vector<std::filesystem::path>> open_answers_;
  std::deque<std::optional<std::filesystem::path>> save_answers_;
  std::deque<bool> message_answers_;
  std::vector<OpenDialogOptions> open_calls_;
  std::vector<SaveDialogOptions> save_calls_;
  std::vector<MessageDialogOptions> message_calls_;
};

}  // namespace korvel::shell::testing
