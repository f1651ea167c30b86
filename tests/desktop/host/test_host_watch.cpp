/*
 * Watches web views in the process from the outside and lets an embedded page inspect and drive
 * them. A hook on the load signal lists each view once it commits a page, and gives pages under
 * the embedded prefix a script message handler. That handler replies either with the list of views
 * or with the result of a script run in the view at a given index. Separate timers answer folder
 * and save dialogs when their environment variables are set. The two lists are shared state
 * without a lock, kept free of dead pointers by weak references.
 */
#include "test_host_watch.hpp"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace korvel::test_host {

namespace {

constexpr const char* kHandlerName = "korvelTestHost";
constexpr const char* kEmbeddedPrefix = "korvel://localhost/";

// Main thread only, like everything GTK does.
std::vector<WebKitWebView*>& views() {
  // The pointers are not owned: a view leaves the list through forget_view when it is destroyed,
  // so listing it never keeps it alive.
  static std::vector<WebKitWebView*> list;
  return list;
}
std::vector<WebKitUserContentManager*>& answering_managers() {
  static std::vector<WebKitUserContentManager*> list;
  return list;
}

// Built in the context of the message it answers, as the product's bridge does.
void reply_json(WebKitScriptMessageReply* reply, JSCContext* context, const nlohmann::json& value) {
  // By default dump throws on invalid UTF-8; with the replace handler a badly encoded title still
  // gives a reply.
  const std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  JSCValue* js = jsc_value_new_from_json(context, text.c_str());
  webkit_script_message_reply_return_value(reply, js);
  g_object_unref(js);
}

// Building a std::string from a null pointer is undefined, and GTK gives null for a window without
// a title.
std::string text_or_empty(const char* text) { return text ? text : ""; }

// The position in this array is the index that "run" takes. It holds only until a listed view
// goes: when view 0 is destroyed, the former view 1 answers to 0.
nlohmann::json window_list() {
  nlohmann::json list = nlohmann::json::array();
  for (WebKitWebView* view : views()) {
    GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(view));
    int width = 0, height = 0;
    std::string window_title;
    // For a widget outside any window, the toplevel is the topmost widget itself, so the type is
    // checked; such a view is listed with size 0 by 0 and an empty window title.
    if (GTK_IS_WINDOW(top)) {
      gtk_window_get_size(GTK_WINDOW(top), &width, &height);
      window_title = text_or_empty(gtk_window_get_title(GTK_WINDOW(top)));
    }
    list.push_back({{"uri", text_or_empty(webkit_web_view_get_uri(view))},
                    {"title", text_or_empty(webkit_web_view_get_title(view))},
                    {"windowTitle", window_title},
                    {"width", width},
                    {"height", height},
                    {"loading", static_cast<bool>(webkit_web_view_is_loading(view))}});
  }
  return list;
}

// A call into a page that is being replaced may never come back; it is given up after
// two seconds, so the caller can ask again.
struct PendingRun {
  // Both members are references held for the call and released in its completion callback, since
  // on_message returns before the script has finished.
  WebKitScriptMessageReply* reply;
  JSCContext* context;
};

void run_in_view(WebKitWebView* view, const std::string& body, WebKitScriptMessageReply* reply, JSCContext* context) {
  GCancellable* cancellable = g_cancellable_new();
  // The timer owns its own reference and is not removed when the script ends early; it then
  // cancels an operation already over, which has no effect.
  g_timeout_add_seconds_full(
      G_PRIORITY_DEFAULT, 2,
      [](gpointer data) -> gboolean {
        g_cancellable_cancel(G_CANCELLABLE(data));
        return G_SOURCE_REMOVE;
      },
      g_object_ref(cancellable), g_object_unref);
  // The text is run as the body of an async function, so it must use return to hand back a value,
  // and a returned promise is awaited.
  webkit_web_view_call_async_javascript_function(
      view, body.c_str(), -1, nullptr, nullptr, nullptr, cancellable,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        auto* pending = static_cast<PendingRun*>(data);
        WebKitScriptMessageReply* reply = pending->reply;
        GError* error = nullptr;
        // A null value covers a script that threw as well as the cancelled call; both reach the
        // caller as an error message.
        JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, &error);
        if (!value) {
          webkit_script_message_reply_return_error_message(reply, error ? error->message : "no result");
          g_clear_error(&error);
        } else {
          // Undefined has no JSON form, so a script that returns nothing is answered with null.
          gchar* json = jsc_value_is_undefined(value) ? nullptr : jsc_value_to_json(value, 0);
          reply_json(reply, pending->context, json ? nlohmann::json::parse(json, nullptr, false) : nlohmann::json());
          g_free(json);
          g_object_unref(value);
        }
        webkit_script_message_reply_unref(reply);
        g_object_unref(pending->context);
        delete pending;
      },
      new PendingRun{webkit_script_message_reply_ref(reply), JSC_CONTEXT(g_object_ref(context))});
  g_object_unref(cancellable);
}

gboolean on_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer) {
  gchar* json = jsc_value_to_json(value, 0);
  // Parsing without exceptions turns bad JSON into a discarded value, which is not an object;
  // every field then reads as null and the message ends at the unknown-message error.
  const nlohmann::json message = json ? nlohmann::json::parse(json, nullptr, false) : nlohmann::json();
  g_free(json);
  const auto field = [&message](const char* key) {
    return message.is_object() && message.contains(key) ? message.at(key) : nlohmann::json();
  };
  const nlohmann::json cmd = field("cmd");
  if (cmd == "windows") {
    reply_json(reply, jsc_value_get_context(value), window_list());
    return TRUE;
  }
  const nlohmann::json index = field("index");
  const nlohmann::json body = field("body");
  // A negative or fractional index fails the unsigned test and is refused as an unknown message.
  if (cmd == "run" && index.is_number_unsigned() && body.is_string()) {
    // A view may have gone since the caller asked for the list. With two views left, index 1 runs
    // and index 2 gets this error.
    if (index.get<std::size_t>() >= views().size()) {
      webkit_script_message_reply_return_error_message(reply, "test host: no web view at that index");
      return TRUE;
    }
    run_in_view(views()[index.get<std::size_t>()], body.get<std::string>(), reply, jsc_value_get_context(value));
    return TRUE;
  }
  webkit_script_message_reply_return_error_message(reply, "test host: unknown message");
  return TRUE;
}

// The object is already being torn down here, so its address is only compared, without a checked
// GObject cast.
void forget_view(gpointer, GObject* gone) {
  auto& list = views();
  list.erase(std::remove(list.begin(), list.end(), reinterpret_cast<WebKitWebView*>(gone)), list.end());
}

// Without this, a new manager allocated at the same address would pass for one already answering
// and never get its handler.
void forget_manager(gpointer, GObject* gone) {
  auto& list = answering_managers();
  list.erase(std::remove(list.begin(), list.end(), reinterpret_cast<WebKitUserContentManager*>(gone)), list.end());
}

void answer_in(WebKitWebView* view) {
  WebKitUserContentManager* manager = webkit_web_view_get_user_content_manager(view);
  auto& list = answering_managers();
  // Views can share a manager, and one view commits many loads; a second connection would answer
  // each message twice.
  if (std::find(list.begin(), list.end(), manager) != list.end()) return;
  if (!webkit_user_content_manager_register_script_message_handler_with_reply(manager, kHandlerName, nullptr)) {
    std::cerr << "test host: could not register the " << kHandlerName << " handler\n";
    return;
  }
  g_signal_connect(manager, (std::string("script-message-with-reply-received::") + kHandlerName).c_str(),
                   G_CALLBACK(on_message), nullptr);
  // Listed only after registration succeeded, so a failure is tried again at the next committed
  // load.
  list.push_back(manager);
  g_object_weak_ref(G_OBJECT(manager), forget_manager, nullptr);
}

gboolean on_load_changed(GSignalInvocationHint*, guint count, const GValue* params, gpointer) {
  if (count < 2) return TRUE;
  auto* view = WEBKIT_WEB_VIEW(g_value_get_object(&params[0]));
  // By the commit the view's URI is that of the page arriving, which the prefix test below depends
  // on.
  if (static_cast<WebKitLoadEvent>(g_value_get_enum(&params[1])) != WEBKIT_LOAD_COMMITTED) return TRUE;
  auto& list = views();
  if (std::find(list.begin(), list.end(), view) == list.end()) {
    list.push_back(view);
    g_object_weak_ref(G_OBJECT(view), forget_view, nullptr);
  }
  const std::string uri = text_or_empty(webkit_web_view_get_uri(view));
  if (uri.starts_with(kEmbeddedPrefix)) answer_in(view);
  return TRUE;  // keep the hook
}

// A file chooser ignores a folder change until it has loaded its first folder, so the
// answer is repeated until the chooser shows the folder, then accepted.
gboolean answer_folder_dialogs(gpointer data) {
  const auto* folder = static_cast<const std::string*>(data);
  GList* windows = gtk_window_list_toplevels();
  for (GList* item = windows; item; item = item->next) {
    if (!GTK_IS_FILE_CHOOSER_DIALOG(item->data) || !gtk_widget_get_visible(GTK_WIDGET(item->data))) continue;
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(item->data);
    if (gtk_file_chooser_get_action(chooser) != GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER) continue;
    gchar* current = gtk_file_chooser_get_current_folder(chooser);
    // The comparison is exact, so the folder must be spelled as GTK reports it, without a trailing
    // slash.
    if (current && *folder == current) gtk_dialog_response(GTK_DIALOG(item->data), GTK_RESPONSE_ACCEPT);
    else gtk_file_chooser_set_current_folder(chooser, folder->c_str());
    g_free(current);
  }
  g_list_free(windows);
  return G_SOURCE_CONTINUE;
}

// A save dialog is answered in the folder of the path, and accepted once it shows that
// folder with the path's file name already suggested: a page that suggests another
// name never gets the file written.
gboolean answer_save_dialogs(gpointer data) {
  const auto* target = static_cast<const std::string*>(data);
  // For "/tmp/out/a.zip" the folder is "/tmp/out" and the name "a.zip".
  const std::string folder = target->substr(0, target->find_last_of('/'));
  const std::string name = target->substr(target->find_last_of('/') + 1);
  GList* windows = gtk_window_list_toplevels();
  for (GList* item = windows; item; item = item->next) {
    if (!GTK_IS_FILE_CHOOSER_DIALOG(item->data) || !gtk_widget_get_visible(GTK_WIDGET(item->data))) continue;
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(item->data);
    if (gtk_file_chooser_get_action(chooser) != GTK_FILE_CHOOSER_ACTION_SAVE) continue;
    gchar* current = gtk_file_chooser_get_current_folder(chooser);
    gchar* suggested = gtk_file_chooser_get_current_name(chooser);
    if (current && folder == current && suggested && name == suggested) gtk_dialog_response(GTK_DIALOG(item->data), GTK_RESPONSE_ACCEPT);
    else if (!current || folder != current) gtk_file_chooser_set_current_folder(chooser, folder.c_str());
    g_free(current);
    g_free(suggested);
  }
  g_list_free(windows);
  return G_SOURCE_CONTINUE;
}

}  // namespace

void install_test_host_watch() {
  // The class must exist before its signal can be hooked; it is the product's own
  // type, created here a moment earlier than the shell would, and kept.
  g_type_class_ref(WEBKIT_TYPE_WEB_VIEW);
  const guint signal = g_signal_lookup("load-changed", WEBKIT_TYPE_WEB_VIEW);
  // Detail 0 and no instance: the hook sees this signal from every web view, whoever creates it.
  g_signal_add_emission_hook(signal, 0, on_load_changed, nullptr, nullptr);

  const char* folder = std::getenv("KORVEL_TEST_HOST_FOLDER");
  // The timer never removes itself, so the string it reads has to live as long as the process.
  if (folder && *folder) g_timeout_add(100, answer_folder_dialogs, new std::string(folder));
  const char* save_as = std::getenv("KORVEL_TEST_HOST_SAVE_AS");
  if (save_as && *save_as) g_timeout_add(100, answer_save_dialogs, new std::string(save_as));
}

}  // namespace korvel::test_host
