#pragma once
// The command bridge of one window: the document-start script that gives the page
// window.__KORVEL_INTERNALS__, and the script-message handler that answers it.
// Main thread only; answers from other threads come back through post_to_main.
#include <string>

namespace korvel::shell::gtk {

class GtkShell;
struct ShellWindow;

// Adds the page scripts and the message handler to the window's content manager.
void install_bridge(GtkShell& shell, ShellWindow& window);

// The origin ("scheme://host[:port]") of an address, empty when it has none.
std::string origin_of(const char* uri);

}  // namespace korvel::shell::gtk
