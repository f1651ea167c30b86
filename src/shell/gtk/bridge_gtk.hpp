#pragma once
// The command bridge of one window: the document-start script that gives the page
// window.__KORVEL_INTERNALS__, and the script-message handler that answers it.
// Script messages carry JSON only, so bytes go on the embedded scheme: a call with
// bytes among its arguments is one request with the bytes as its body, and an
// answer of bytes is kept until the page fetches it as a response body.
// Main thread only; answers from other threads come back through post_to_main.
#include <webkit2/webkit2.h>

#include <string>
#include <string_view>

namespace korvel::shell::gtk {

class GtkShell;
struct ShellWindow;

// Adds the page scripts and the message handler to the window's content manager.
void install_bridge(GtkShell& shell, ShellWindow& window);

// A request for kBridgePath + `rest` on the embedded scheme: "call" (a call with
// bytes) or "bytes/<handle>" (an answer's bytes).
void answer_bridge_request(GtkShell& shell, WebKitURISchemeRequest* request, std::string_view rest);

// The origin ("scheme://host[:port]") of an address, empty when it has none.
std::string origin_of(const char* uri);

}  // namespace korvel::shell::gtk
