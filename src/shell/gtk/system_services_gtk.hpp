#pragma once
// The system's dialogs and its handler for addresses and files, over GTK and GIO.
// The dialogs run on the main thread (they spin a nested main loop until answered).
#include <filesystem>
#include <memory>

#include "shell/services/dialog_provider.hpp"
#include "shell/services/opener.hpp"

namespace korvel::shell::gtk {

std::shared_ptr<DialogProvider> make_dialog_provider();
std::shared_ptr<Opener> make_opener();

// Connects to the display, for a dialog shown before (or without) the application's
// windows. False when there is none.
bool open_display();

// The user's configuration folder ($XDG_CONFIG_HOME, else ~/.config).
std::filesystem::path user_config_folder();

}  // namespace korvel::shell::gtk
