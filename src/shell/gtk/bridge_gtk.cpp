#include "shell/gtk/bridge_gtk.hpp"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <libsoup/soup.h>

#include "shell/gtk/gtk_shell.hpp"
#include "shell/gtk/platform_gtk.hpp"
#include "shell/page_scripts.hpp"
#include "shell/refusals.hpp"

namespace korvel::shell::gtk {

namespace {

constexpr const char* kHandlerName = "korvel";

// The page keeps the handler and its token in a closure taken at document start,
// before any page script runs, so neither can be swapped out later. Only the top
// frame gets this script: a message without the token comes from a subframe. `dark`
// is the windows' look as the page opens, so a page without a theme of its own yet
// starts in the one the program shows (and remembered from its last run).
std::string bridge_script(const std::string& token, bool dark) {
  return R"js((() => {
	if (Object.prototype.hasOwnProperty.call(window, '__KORVEL_INTERNALS__')) return;
	const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.korvel;
	if (!handler) return;
	const post = handler.postMessage.bind(handler);
	const request = window.fetch.bind(window);
	const token = ')js" + token + R"js(';
	const base = ')js" + std::string(kEmbeddedOrigin) + std::string(kBridgePath) + R"js(';
	const isBytes = (value) => value instanceof ArrayBuffer || ArrayBuffer.isView(value);
	// Messages carry JSON only; a call with bytes among its arguments goes as one
	// request on the embedded scheme with the bytes as its body.
	const send = async (cmd, args) => {
		const rest = {};
		let key = '';
		let body = null;
		for (const [name, value] of Object.entries(args)) {
			if (!key && isBytes(value)) {
				key = name;
				body = value;
			} else {
				rest[name] = value;
			}
		}
		const response = await request(base + 'call', {
			method: 'POST',
			headers: {
				'x-korvel-token': token,
				'x-korvel-command': encodeURIComponent(cmd),
				'x-korvel-args': encodeURIComponent(JSON.stringify(rest)),
				'x-korvel-bytes': encodeURIComponent(key),
			},
			body,
		});
		return response.json();
	};
	// An answer of bytes waits on the host and is fetched as a response body.
	const collect = async (answer) => {
		if (!answer || !answer.ok) throw answer ? answer.error : 'no answer from the shell';
		if (typeof answer.bytes !== 'string') return answer.value;
		const response = await request(base + 'bytes/' + answer.bytes, { headers: { 'x-korvel-token': token } });
		if (!response.ok) throw 'bridge: the answer\'s bytes are gone';
		return new Uint8Array(await response.arrayBuffer());
	};
	const invoke = (cmd, args) => {
		const given = args == null ? {} : args;
		const withBytes = typeof given === 'object' && Object.values(given).some(isBytes);
		return (withBytes ? send(String(cmd), given) : post({ token, cmd: String(cmd), args: given })).then(collect);
	};
	Object.defineProperty(window, '__KORVEL_INTERNALS__', {
		value: Object.freeze({ invoke, dark: )js" + std::string(dark ? "true" : "false") + R"js( }),
		enumerable: false,
		configurable: false,
		writable: false,
	});
})();
)js";
}

// Answers of bytes wait here, main thread only, until the page fetches them once;
// what a page never fetches (it went away) is dropped after a minute.
struct WaitingBytes {
  std::string window_label;
  std::vector<std::uint8_t> bytes;
  gint64 since = 0;
};
std::map<std::string, WaitingBytes, std::less<>>& waiting_bytes() {
  static std::map<std::string, WaitingBytes, std::less<>> store;
  return store;
}

std::string keep_bytes(const std::string& window_label, std::vector<std::uint8_t> bytes) {
  auto& store = waiting_bytes();
  const gint64 now = g_get_monotonic_time();
  std::erase_if(store, [now](const auto& entry) { return now - entry.second.since > 60 * G_USEC_PER_SEC; });
  gchar* raw = g_uuid_string_random();
  std::string handle = raw;
  g_free(raw);
  store[handle] = WaitingBytes{window_label, std::move(bytes), now};
  return handle;
}

// The envelope the page's bridge reads: {ok, value} or {ok, error}, and for an
// answer of bytes {ok, bytes: handle}.
std::string envelope_text(const std::string& window_label, nlohmann::json payload) {
  if (payload.contains("value") && payload["value"].is_binary()) {
    const std::string handle = keep_bytes(window_label, std::move(payload["value"].get_binary()));
    payload.erase("value");
    payload["bytes"] = handle;
  }
  return payload.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Settles a page command once: a second answer is dropped with a line, and the
// derived responder delivers the one envelope to the page.
class OnceResponder : public Responder {
 public:
  void resolve(nlohmann::json value) override { settle({{"ok", true}, {"value", std::move(value)}}); }
  void reject(std::string message) override { settle({{"ok", false}, {"error", std::move(message)}}); }

 protected:
  static nlohmann::json unanswered() { return {{"ok", false}, {"error", "the command ended without an answer"}}; }
  virtual void deliver(nlohmann::json payload) = 0;
  // For the destructor of the derived responder: true when nothing was answered,
  // and from now on nothing will be.
  bool claim_unanswered() { return !answered_.exchange(true); }

 private:
  void settle(nlohmann::json payload) {
    if (answered_.exchange(true)) {
      std::cerr << "bridge: a command was answered twice; the second answer is dropped\n";
      return;
    }
    deliver(std::move(payload));
  }
  std::atomic<bool> answered_{false};
};

// Answers one page message once; the reply itself is sent on the main thread, built
// in the script context the message came in (a value of another context would be a
// foreign object to the reply and crash it).
class ScriptReplyResponder final : public OnceResponder {
 public:
  ScriptReplyResponder(WebKitScriptMessageReply* reply, JSCContext* context, std::string window_label)
      : reply_(webkit_script_message_reply_ref(reply)),
        context_(JSC_CONTEXT(g_object_ref(context))),
        window_label_(std::move(window_label)) {}
  ~ScriptReplyResponder() override {
    // The last owner may be a worker thread; the reply is only touched on the main one.
    if (claim_unanswered()) {
      send(reply_, context_, window_label_, unanswered());
    } else {
      WebKitScriptMessageReply* reply = reply_;
      JSCContext* context = context_;
      post_to_main([reply, context] {
        webkit_script_message_reply_unref(reply);
        g_object_unref(context);
      });
    }
  }

 private:
  void deliver(nlohmann::json payload) override {
    // Keep the reply and its context alive for the trip to the main thread; the
    // destructor then leaves them alone.
    send(webkit_script_message_reply_ref(reply_), JSC_CONTEXT(g_object_ref(context_)), window_label_,
         std::move(payload));
  }
  // Takes over one reference of reply and of context.
  static void send(WebKitScriptMessageReply* reply, JSCContext* context, std::string window_label,
                   nlohmann::json payload) {
    auto shared = std::make_shared<nlohmann::json>(std::move(payload));
    post_to_main([reply, context, shared, window_label = std::move(window_label)] {
      const std::string text = envelope_text(window_label, std::move(*shared));
      JSCValue* value = jsc_value_new_from_json(context, text.c_str());
      webkit_script_message_reply_return_value(reply, value);
      g_object_unref(value);
      webkit_script_message_reply_unref(reply);
      g_object_unref(context);
    });
  }

  WebKitScriptMessageReply* reply_;
  JSCContext* context_;
  std::string window_label_;
};

struct Binding {
  GtkShell* shell;
  std::string label;
};

// Where a call comes from is taken from the web view, never from the call: the
// document it has committed to, and the address it is heading for, must both be
// embedded pages; only the top frame's bridge knows the window's token.
CallContext context_of(const ShellWindow& window, const std::optional<std::string>& token) {
  CallContext context;
  const char* committed = window.committed_uri.c_str();
  context.window_label = window.label;
  // A page on its way to another origin speaks for neither.
  const std::string origin = origin_of(committed);
  context.origin = origin == origin_of(webkit_web_view_get_uri(window.view)) ? origin : std::string();
  context.embedded_page =
      GtkShell::is_embedded_uri(committed) && GtkShell::is_embedded_uri(webkit_web_view_get_uri(window.view));
  context.top_frame = token && *token == window.bridge_token;
  return context;
}

gboolean on_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer data) {
  auto* binding = static_cast<Binding*>(data);
  ShellWindow* window = binding->shell->find_window(binding->label);
  auto responder = std::make_shared<ScriptReplyResponder>(reply, jsc_value_get_context(value), binding->label);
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
  const auto token = message["token"].is_string() ? std::optional(message["token"].get<std::string>()) : std::nullopt;
  call.context = context_of(*window, token);
  binding->shell->router().route(call, responder);
  return TRUE;
}

// ---- calls and answers of bytes on the embedded scheme ----

template <class Body>
void finish_request(WebKitURISchemeRequest* request, int status, Body body, const char* content_type) {
  auto* owned = new Body(std::move(body));
  GBytes* bytes = g_bytes_new_with_free_func(owned->data(), owned->size(),
                                             [](gpointer data) { delete static_cast<Body*>(data); }, owned);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
  webkit_uri_scheme_response_set_status(response, status, nullptr);
  webkit_uri_scheme_response_set_content_type(response, content_type);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

// Answers one call that came as a request, with the same envelope a message gets.
class RequestResponder final : public OnceResponder {
 public:
  RequestResponder(WebKitURISchemeRequest* request, std::string window_label)
      : request_(WEBKIT_URI_SCHEME_REQUEST(g_object_ref(request))), window_label_(std::move(window_label)) {}
  ~RequestResponder() override {
    if (claim_unanswered()) {
      send(unanswered());
    } else {
      WebKitURISchemeRequest* request = request_;
      post_to_main([request] { g_object_unref(request); });
    }
  }

 private:
  void deliver(nlohmann::json payload) override {
    g_object_ref(request_);
    send(std::move(payload));
  }
  // Takes over one reference of the request.
  void send(nlohmann::json payload) {
    auto shared = std::make_shared<nlohmann::json>(std::move(payload));
    post_to_main([request = request_, shared, label = window_label_] {
      finish_request(request, 200, envelope_text(label, std::move(*shared)), "application/json");
      g_object_unref(request);
    });
  }

  WebKitURISchemeRequest* request_;
  std::string window_label_;
};

std::optional<std::string> header(WebKitURISchemeRequest* request, const char* name) {
  SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
  const char* value = headers ? soup_message_headers_get_one(headers, name) : nullptr;
  if (!value) return std::nullopt;
  gchar* decoded = g_uri_unescape_string(value, nullptr);
  if (!decoded) return std::nullopt;
  std::string text = decoded;
  g_free(decoded);
  return text;
}

std::optional<std::vector<std::uint8_t>> read_body(WebKitURISchemeRequest* request) {
  GInputStream* body = webkit_uri_scheme_request_get_http_body(request);
  std::vector<std::uint8_t> bytes;
  if (!body) return bytes;
  SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
  const goffset announced = headers ? soup_message_headers_get_content_length(headers) : 0;
  // WebKit hands the body over a quarter megabyte at a time: the buffer is sized
  // once (one byte over the announced length, to see the end) and only grows when
  // full, so no read zero-fills or moves what came before.
  bytes.resize(announced > 0 ? static_cast<std::size_t>(announced) + 1 : 256 * 1024);
  std::size_t filled = 0;
  bool ok = true;
  for (;;) {
    if (filled == bytes.size()) bytes.resize(bytes.size() * 2);
    GError* error = nullptr;
    const gssize n = g_input_stream_read(body, bytes.data() + filled, bytes.size() - filled, nullptr, &error);
    if (n < 0) {
      std::cerr << "bridge: reading a call's bytes failed: " << (error ? error->message : "?") << '\n';
      g_clear_error(&error);
      ok = false;
      break;
    }
    if (n == 0) break;
    filled += static_cast<std::size_t>(n);
  }
  g_object_unref(body);
  if (!ok) return std::nullopt;
  bytes.resize(filled);
  return bytes;
}

void answer_call_request(GtkShell& shell, ShellWindow& window, WebKitURISchemeRequest* request) {
  auto responder = std::make_shared<RequestResponder>(request, window.label);
  const auto command = header(request, "x-korvel-command");
  const auto args_text = header(request, "x-korvel-args");
  const auto bytes_key = header(request, "x-korvel-bytes");
  nlohmann::json args = args_text ? nlohmann::json::parse(*args_text, nullptr, false) : nlohmann::json::object();
  if (!command || !args.is_object() || g_strcmp0(webkit_uri_scheme_request_get_http_method(request), "POST") != 0) {
    responder->reject("bridge: not a command message");
    return;
  }
  auto body = read_body(request);
  if (!body) {
    responder->reject("bridge: the call's bytes could not be read");
    return;
  }
  if (bytes_key && !bytes_key->empty()) args[*bytes_key] = nlohmann::json::binary(std::move(*body));
  Invoke call{*command, std::move(args), context_of(window, header(request, "x-korvel-token"))};
  shell.router().route(call, responder);
}

void answer_bytes_request(ShellWindow& window, WebKitURISchemeRequest* request, std::string_view handle) {
  auto& store = waiting_bytes();
  auto found = store.find(handle);
  const auto token = header(request, "x-korvel-token");
  if (found == store.end() || found->second.window_label != window.label || !token || *token != window.bridge_token) {
    finish_request(request, 404, std::string(), "text/plain");
    return;
  }
  std::vector<std::uint8_t> bytes = std::move(found->second.bytes);
  store.erase(found);
  finish_request(request, 200, std::move(bytes), "application/octet-stream");
}

// The origins other than the embedded files' that some grant admits (the player's game).
std::vector<std::string> granted_origins(const manifest::Capability& capability) {
  std::vector<std::string> origins;
  for (const auto& [key, grants] : capability.grants) {
    for (const auto& grant : grants) {
      if (grant.context != manifest::GrantContext::remote) continue;
      for (const auto& origin : grant.origins) {
        if (std::find(origins.begin(), origins.end(), origin) == origins.end()) origins.push_back(origin);
      }
    }
  }
  return origins;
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

  auto add_script = [&](const std::string& source, WebKitUserContentInjectedFrames frames) {
    WebKitUserScript* script = webkit_user_script_new(source.c_str(), frames, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START,
                                                      nullptr, nullptr);
    webkit_user_content_manager_add_script(window.content, script);
    webkit_user_script_unref(script);
  };
  add_script(subframe_guard_script(kScheme, granted_origins(shell.app().manifest.capability)),
             WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES);
  add_script(bridge_script(window.bridge_token, shell.app().appearance->look().dark), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME);
  if (shell.app().link_interception) add_script(link_interception_script(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME);

  webkit_user_content_manager_register_script_message_handler_with_reply(window.content, kHandlerName, nullptr);
  g_signal_connect_data(window.content, "script-message-with-reply-received::korvel", G_CALLBACK(on_message),
                        new Binding{&shell, window.label},
                        [](gpointer data, GClosure*) { delete static_cast<Binding*>(data); }, GConnectFlags{});
}

void answer_bridge_request(GtkShell& shell, WebKitURISchemeRequest* request, std::string_view rest) {
  ShellWindow* window = shell.find_window(webkit_uri_scheme_request_get_web_view(request));
  if (!window) {
    finish_request(request, 404, std::string(), "text/plain");
  } else if (rest == "call") {
    answer_call_request(shell, *window, request);
  } else if (rest.starts_with("bytes/")) {
    answer_bytes_request(*window, request, rest.substr(6));
  } else {
    finish_request(request, 404, std::string(), "text/plain");
  }
}

}  // namespace korvel::shell::gtk
