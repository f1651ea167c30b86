/*
 * Makes a shell report on itself when an environment variable names an output file, and otherwise
 * leaves it untouched. Once the "main" page has loaded, a script runs in it; its answer then waits
 * while windows are still loading. The answer and the state of the open windows go into one JSON
 * file, after which the windows are closed. The state shared between these callbacks is
 * reference-counted, since they run at different times from the main loop.
 */
#include "shell/gtk/testing/probe_gtk.hpp"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "shell/gtk/gtk_shell.hpp"

namespace korvel::shell::gtk {

namespace {

// What the page can do on the embedded-file scheme; the answers are recorded in
// docs/webkit-custom-scheme.md.
constexpr const char* kDefaultProbe = R"js(
// The editor mounts after its first chunks and its stored language have loaded,
// which can be well after the load event on a busy machine.
for (let waited = 0; waited < 20000 && !(document.querySelector('h1') && document.querySelector('[data-host]')); waited += 50)
	await new Promise((resolve) => setTimeout(resolve, 50));
const h1 = document.querySelector('h1');
const result = {
	title: document.title,
	h1: h1 ? h1.textContent : null,
	host: document.querySelector('[data-host]')?.dataset.host ?? null,
	href: location.href,
	origin: location.origin,
	innerWidth: window.innerWidth,
	innerHeight: window.innerHeight,
	internals: typeof window.__KORVEL_INTERNALS__,
	secureContext: window.isSecureContext,
};
const attempt = async (name, fn) => {
	try { result[name] = await fn(); } catch (error) { result[name] = 'error: ' + error; }
};
await attempt('localStorage', () => { localStorage.setItem('probe', 'ok'); return localStorage.getItem('probe'); });
await attempt('indexedDB', () => new Promise((resolve, reject) => {
	const request = indexedDB.open('probe', 1);
	request.onupgradeneeded = () => request.result.createObjectStore('items');
	request.onsuccess = () => {
		const db = request.result;
		const tx = db.transaction('items', 'readwrite');
		tx.objectStore('items').put('ok', 'key');
		tx.oncomplete = () => { db.close(); resolve('ok'); };
		tx.onerror = () => reject(tx.error);
	};
	request.onerror = () => reject(request.error);
}));
await attempt('randomUUID', () => crypto.randomUUID().length === 36 ? 'ok' : 'wrong');
await attempt('moduleScripts', () => document.querySelector('script[type=module]') && document.querySelector('#app')?.children.length ? 'ok' : 'not run');
await attempt('blobFetch', async () => {
	const url = URL.createObjectURL(new Blob(['ok'], { type: 'text/plain' }));
	const text = await (await fetch(url)).text();
	URL.revokeObjectURL(url);
	return text;
});
await attempt('fetchEmbedded', async () => (await fetch('/index.html')).status);
await attempt('fetchMissingFile', async () => (await fetch('/runtime-shells/windows/KorvelPlayer.exe')).status);
await attempt('serviceWorker', async () => {
	if (!('serviceWorker' in navigator)) return 'no navigator.serviceWorker';
	const registration = await navigator.serviceWorker.register('/game-preview-sw.js');
	return 'registered ' + registration.scope;
});
return JSON.stringify(result);
)js";

// A file that cannot be opened reads as empty text.
std::string read_file(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Shared by the load hook and the callbacks that follow it. done means the script has been
// started, not that it has answered.
struct Probe {
  std::string output;
  std::string script;
  bool done = false;
};

// The window's own icon wins over the application's default list, of which only the first entry is
// measured; 0 means there is neither. The list's cells are freed here, but the pixbufs belong to
// GTK.
int icon_width(GtkWindow* window) {
  if (GdkPixbuf* own = gtk_window_get_icon(window)) return gdk_pixbuf_get_width(own);
  GList* icons = gtk_window_get_default_icon_list();
  const int width = icons ? gdk_pixbuf_get_width(GDK_PIXBUF(icons->data)) : 0;
  g_list_free(icons);
  return width;
}

nlohmann::json window_report(GtkShell& shell) {
  // Starting from an explicit array makes a shell without windows report [] instead of null.
  nlohmann::json windows = nlohmann::json::array();
  for (const auto& label : shell.window_labels()) {
    ShellWindow* w = shell.find_window(label);
    int width = 0, height = 0;
    gtk_window_get_size(w->window, &width, &height);
    // GTK and WebKit can answer null for a title or address, and a JSON string cannot be built
    // from a null pointer, hence the "" fallbacks.
    windows.push_back({{"label", label},
                       {"title", gtk_window_get_title(w->window) ? gtk_window_get_title(w->window) : ""},
                       {"width", width},
                       {"height", height},
                       {"resizable", static_cast<bool>(gtk_window_get_resizable(w->window))},
                       {"decorated", static_cast<bool>(gtk_window_get_decorated(w->window))},
                       {"uri", webkit_web_view_get_uri(w->view) ? webkit_web_view_get_uri(w->view) : ""},
                       {"pageTitle", webkit_web_view_get_title(w->view) ? webkit_web_view_get_title(w->view) : ""},
                       // The window class GTK gives the window, and the width of its icon.
                       {"program", g_get_prgname() ? g_get_prgname() : ""},
                       {"iconWidth", icon_width(w->window)}});
  }
  return windows;
}

void write_and_close(GtkShell& shell, Probe& probe, nlohmann::json page) {
  // Taken before the windows close, because it reads live widgets and web views.
  nlohmann::json report = {{"windows", window_report(shell)}, {"page", std::move(page)}};
  // The temporary stream flushes and closes at the end of this statement, so the report is
  // complete on disk before closing the windows can end the process.
  std::ofstream(probe.output) << report.dump(2) << "\n";
  for (const auto& label : shell.window_labels()) shell.close_window(label);
}

// A window just opened has not begun its load yet, so "not loading" alone would pass it by
// (a view asked for an address shows it at once, before its load has started, and then reads
// as neither loading nor short of progress): its page is there once its main resource has come
// and its load has run to the end.
bool any_loading(GtkShell& shell) {
  for (const auto& label : shell.window_labels()) {
    WebKitWebView* view = shell.find_window(label)->view;
    // An address without a main resource is a load that has been asked for but has not delivered
    // anything yet.
    if (webkit_web_view_get_uri(view) && !webkit_web_view_get_main_resource(view)) return true;
    // Progress runs from 0 to 1, so a view at 0.8 still counts as loading even if is_loading
    // already says no.
    if (webkit_web_view_is_loading(view) || webkit_web_view_get_estimated_load_progress(view) < 1.0) return true;
  }
  // Also the answer when no window is left, which lets the wait end.
  return false;
}

// Windows the probe script opened may still be loading; the report waits for them so it shows
// their pages, at most ninety seconds: a second web process starting on two cores busy with
// compilers and browsers took more than thirty.
void finish(GtkShell& shell, std::shared_ptr<Probe> probe, nlohmann::json page) {
  // Holds the script's answer between ticks. The timer source owns it and deletes it through the
  // destroy callback once the source is removed.
  struct Wait {
    GtkShell* shell;
    std::shared_ptr<Probe> probe;
    nlohmann::json page;
    int ticks = 0;
  };
  g_timeout_add_full(
      G_PRIORITY_DEFAULT, 50,
      [](gpointer data) -> gboolean {
        auto* wait = static_cast<Wait*>(data);
        // 1800 ticks of 50 ms make the ninety seconds. Ticks are counted only while something is
        // loading, and when they run out the report is written with whatever the pages show by
        // then. The first look comes 50 ms after the script's answer, not at once.
        if (any_loading(*wait->shell) && ++wait->ticks < 1800) return G_SOURCE_CONTINUE;
        write_and_close(*wait->shell, *wait->probe, std::move(wait->page));
        return G_SOURCE_REMOVE;
      },
      new Wait{&shell, std::move(probe), std::move(page)}, [](gpointer data) { delete static_cast<Wait*>(data); });
}

}  // namespace

void install_probe_from_environment(GtkShell& shell) {
  const char* output = std::getenv("KORVEL_SHELL_PROBE");
  // An unset and an empty variable both mean no probe: neither the timer nor the load hook is
  // installed.
  if (!output || !*output) return;
  auto probe = std::make_shared<Probe>();
  probe->output = output;
  const char* script = std::getenv("KORVEL_SHELL_PROBE_SCRIPT");
  // The file's text becomes the body of an async function, so it may use await at its top level
  // and must return its answer.
  probe->script = script && *script ? read_file(script) : kDefaultProbe;
  // A page that never loads must not keep a test waiting for ever.
  g_timeout_add_seconds(
      60,
      [](gpointer data) -> gboolean {
        auto* shell = static_cast<GtkShell*>(data);
        std::cerr << "probe: no answer within 60 seconds; closing\n";
        for (const auto& label : shell->window_labels()) shell->close_window(label);
        return G_SOURCE_REMOVE;
      },
      &shell);
  shell.on_page_loaded = [probe](GtkShell& shell, ShellWindow& window) {
    // Other windows, such as one the script opens, and later loads of "main" are ignored.
    if (probe->done || window.label != "main") return;
    // Set before the call, because the script runs asynchronously and the page could load again
    // before it answers.
    probe->done = true;
    struct Call {
      GtkShell* shell;
      std::shared_ptr<Probe> probe;
    };
    webkit_web_view_call_async_javascript_function(
        window.view, probe->script.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
          // Takes over the Call allocated below, so it is freed on the error path as well.
          std::unique_ptr<Call> call(static_cast<Call*>(data));
          GError* error = nullptr;
          JSCValue* value =
              webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, &error);
          nlohmann::json page;
          if (!value) {
            // A script that throws still leads to a report, with the message under "error" in
            // place of its answer.
            page = {{"error", error ? error->message : "no result"}};
            g_clear_error(&error);
          } else {
            gchar* text = jsc_value_to_string(value);
            page = nlohmann::json::parse(text ? text : "", nullptr, false);
            // Text that is not JSON is kept as a plain string: '{"port":8080}' becomes an object,
            // while 'hello' is reported as "hello". This must come before g_free, which releases
            // the text.
            if (page.is_discarded()) page = text ? text : "";
            g_free(text);
            g_object_unref(value);
          }
          finish(*call->shell, call->probe, std::move(page));
        },
        new Call{&shell, probe});
  };
}

}  // namespace korvel::shell::gtk
