// The desktop start benchmark's baseline: the least a WebKitGTK program does to show the
// hub's first element. One window of the editor window's size, one web view in WebKit's
// default context, a page held in the program; once it has loaded, the script given as
// the only argument (an async function body, the same one the benchmark hands the
// editor's probe host) runs in it and its answer is printed, and the program ends.
//
//   korvel-bare-webview <script file>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace {

// What the hub shows first, and nothing else.
constexpr const char* kPage = R"html(<!doctype html><html><head><meta charset="utf-8"><title>Korvel</title>
<style>body { margin: 0; }</style></head>
<body><div id="app"><button type="button" class="hub-brand"><h1 class="hub-brand-name">Korvel</h1></button></div></body></html>)html";

struct Run {
  std::string script;
  bool asked = false;
  int status = 1;
};

void answered(GObject* source, GAsyncResult* result, gpointer data) {
  auto* run = static_cast<Run*>(data);
  GError* error = nullptr;
  JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, &error);
  if (value) {
    gchar* text = jsc_value_to_string(value);
    std::cout << (text ? text : "") << std::endl;
    g_free(text);
    g_object_unref(value);
    run->status = 0;
  } else {
    std::cerr << "bare webview: the script failed: " << (error ? error->message : "no result") << "\n";
    g_clear_error(&error);
  }
  gtk_main_quit();
}

void load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  auto* run = static_cast<Run*>(data);
  if (event != WEBKIT_LOAD_FINISHED || run->asked) return;
  run->asked = true;
  webkit_web_view_call_async_javascript_function(view, run->script.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
                                                 answered, run);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: korvel-bare-webview <script file>\n";
    return 2;
  }
  Run run;
  std::ifstream in(argv[1], std::ios::binary);
  run.script.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) {
    std::cerr << "bare webview: cannot read " << argv[1] << "\n";
    return 2;
  }
  if (!gtk_init_check(nullptr, nullptr)) {
    std::cerr << "bare webview: no display\n";
    return 1;
  }
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 1200, 700);
  GtkWidget* view = webkit_web_view_new();
  gtk_container_add(GTK_CONTAINER(window), view);
  g_signal_connect(view, "load-changed", G_CALLBACK(load_changed), &run);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), kPage, "https://localhost/");
  gtk_widget_show_all(window);
  gtk_main();
  return run.status;
}
