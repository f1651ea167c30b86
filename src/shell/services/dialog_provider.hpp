#pragma once
// The system's file and message dialogs, as the dialog service needs them. The GTK
// layer implements this; tests use ScriptedDialogProvider. Each call blocks until the
// user answers and runs on the thread that handles page commands (the main thread).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace korvel::shell {

struct FileFilter {
  std::string name;                     // "Images"
  std::vector<std::string> extensions;  // without dot: "png", "jpg"; "*" for any
};

struct OpenDialogOptions {
  bool directory = false;  // pick folders instead of files
  bool multiple = false;
  std::optional<std::string> title;
  std::optional<std::string> default_path;  // folder to start in, or a file to preselect
  std::vector<FileFilter> filters;
  std::optional<std::string> accept_label;  // the button that takes the pick ("Open" when none)
};

struct SaveDialogOptions {
  std::optional<std::string> title;
  std::optional<std::string> default_path;  // folder, or folder and suggested file name
  std::vector<FileFilter> filters;
};

enum class MessageKind { info, warning, error };

struct MessageDialogOptions {
  std::string message;
  std::optional<std::string> title;
  MessageKind kind = MessageKind::info;
  std::optional<std::string> ok_label;
  std::optional<std::string> cancel_label;  // present: the dialog offers a cancel button
};

class DialogProvider {
 public:
  virtual ~DialogProvider() = default;
  // The picked files or folders, absolute; empty when the user cancelled.
  virtual std::vector<std::filesystem::path> pick_open(const OpenDialogOptions& options) = 0;
  // The chosen path, absolute; nullopt when the user cancelled.
  virtual std::optional<std::filesystem::path> pick_save(const SaveDialogOptions& options) = 0;
  // True when the user confirmed (pressed the OK button).
  virtual bool show_message(const MessageDialogOptions& options) = 0;
};

}  // namespace korvel::shell
