#pragma once
// Downloads started by a page (the editor saves project archives and built games as
// blob links with a download name) go to the file the user picks in the save dialog.
// Main thread only.
#include <webkit2/webkit2.h>

#include <memory>

#include "shell/services/dialog_provider.hpp"

namespace korvel::shell::gtk {

// The dialogs must outlive the context.
void install_downloads(WebKitWebContext* context, std::shared_ptr<DialogProvider> dialogs);

}  // namespace korvel::shell::gtk
