#include "shell/gtk/bridge_gtk.hpp"

#include <atomic>
#include <iostream>

#include "shell/gtk/gtk_shell.hpp"
#include "shell/page_scripts.hpp"
#include "shell/refusals.hpp"

namespace korvel::shell::gtk {

namespace {

constexpr const char* kHandlerName = "korvel";

// The page keeps the handler and its token in a closure taken at document start,
// before any page script runs, so neither can be swapped out later. Only the top
// frame gets this script: a message without the token comes from a subframe.
std::string bridge_script(const std::string& token) {
  return R"js((() => {
	if (Object.prototype.hasOwnProperty.call(window, '__KORVEL_INTERNALS__')) return;
	const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.korvel;
	if (!handler) return;
	const post = handler.postMessage.bind(handler);
	const token = ')js" + token + R"js(';
	const invoke = (cmd, args) =>
		post({ token, cmd: String(cmd), args: args == null ? {} : args }).then((answer) =>
			answer && answer.ok ? answer.value : Promise.reject(answer ? answer.error : 'no answer from the shell'));
	Object.defineProperty(window, '__KORVEL_INTERNALS__', {
		value: Object.freeze({ invoke }),
		enumerable: false,
		configurable: false,
		writable: false,
	});
})();
)js";
}

JSCContext* reply_context() {
  static JSCContext* context = jsc_context_new();  // main thread only
  return context;
}

// Answers one page message once; the reply itself is sent on the main thread.
class ScriptReplyResponder final : public Responder {
 public:
  explicit ScriptReplyResponder(WebKitScriptMessageReply* reply) : reply_(webkit_script_message_reply_ref(reply)) {}
  ~ScriptReplyResponder() override {
    // The last owner may be a worker thread; the reply is only touched on the main one.
    if (!answered_.exchange(true)) {
      send(reply_, {{"ok", false}, {"error", "the command ended without an answer"}});
    } else {
      WebKitScriptMessageReply* reply = reply_;
      post_to_main([reply] { webkit_script_message_reply_unref(reply); });
    }
  }
  void resolve(nlohmann::json value) override { answer({{"ok", true}, {"value", std::move(value)}}); }
  void reject(std::string message) override { answer({{"ok", false}, {"error", std::move(message)}}); }

 private:
  void answer(nlohmann::json payload) {
    if (answered_.exchange(true)) {
      std::cerr << "bridge: a command was answered twice; the second answer is dropped\n";
      return;
    }
    // Keep the reply alive for the trip to the main thread; the destructor then
    // leaves it alone.
    send(webkit_script_message_reply_ref(reply_), std::move(payload));
  }
  // Takes over one reference of reply.
  static void send(WebKitScriptMessageReply* reply, nlohmann::json payload) {
    std::string text = payload.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    post_to_main([reply, text = std::move(text)] {
      JSCValue* value = jsc_value_new_from_json(reply_context(), text.c_str());
      webkit_script_message_reply_return_value(reply, value);
      g_object_unref(value);
      webkit_script_message_reply_unref(reply);
    });
  }

  WebKitScriptMessageReply* reply_;
  std::atomic<bool> answered_{false};
};

struct Binding {
  GtkShell* shell;
  std::string label;
};

gboolean on_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer data) {
  auto* binding = static_cast<Binding*>(data);
  auto responder = std::make_shared<ScriptReplyResponder>(reply);
  ShellWindow* window = binding->shell->find_window(binding->label);
  gchar* json = jsc_value_to_json(value, 0);
  nlohmann::json message = json ? nlohmann::json::parse(json, nullptr, false) : nlohmann::json();
  g_free(json);
  if (!window || !message.is_object() || !message["cmd"].is_string()) {
    responder->reject("bridge: not a command message");
    return TRUE;
  }
  Invoke call;
  call.command = message["cmd"].get<std::string>();
  call.args = message.contains("args") ? message["args"] : nlohmann::json::object();
  // What the page is and where it runs comes from the web view, never from the message:
  // the document it has committed to, and the address it is heading for, must both
  // be embedded pages.
  const char* committed = window->committed_uri.c_str();
  call.context.window_label = window->label;
  // A page on its way to another origin speaks for neither.
  const std::string origin = origin_of(committed);
  call.context.origin = origin == origin_of(webkit_web_view_get_uri(window->view)) ? origin : std::string();
  call.context.embedded_page =
      GtkShell::is_embedded_uri(committed) && GtkShell::is_embedded_uri(webkit_web_view_get_uri(window->view));
  call.context.top_frame = message["token"].is_string() && message["token"].get<std::string>() == window->bridge_token;
  binding->shell->router().route(call, responder);
  return TRUE;
}

}  // namespace

std::string origin_of(const char* uri) {
  if (!uri) return {};
  GUri* parsed = g_uri_parse(uri, G_URI_FLAGS_NONE, nullptr);
  if (!parsed) return {};
  std::string origin;
  if (const char* host = g_uri_get_host(parsed)) {
    origin = std::string(g_uri_get_scheme(parsed)) + "://" + host;
    if (g_uri_get_port(parsed) > 0) origin += ":" + std::to_string(g_uri_get_port(parsed));
  }
  g_uri_unref(parsed);
  return origin;
}

void install_bridge(GtkShell& shell, ShellWindow& window) {
  gchar* token = g_uuid_string_random();
  window.bridge_token = token;
  g_free(token);

  auto add_script = [&](const std::string& source) {
    WebKitUserScript* script =
        webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(window.content, script);
    webkit_user_script_unref(script);
  };
  add_script(bridge_script(window.bridge_token));
  if (shell.app().link_interception) add_script(link_interception_script());

  webkit_user_content_manager_register_script_message_handler_with_reply(window.content, kHandlerName, nullptr);
  g_signal_connect_data(window.content, "script-message-with-reply-received::korvel", G_CALLBACK(on_message),
                        new Binding{&shell, window.label},
                        [](gpointer data, GClosure*) { delete static_cast<Binding*>(data); }, GConnectFlags{});
}

}  // namespace korvel::shell::gtk
