/*
 * Answers page requests on the embedded scheme from the asset table or passes them on to the
 * bridge. Registration ties a heap-held table pointer and bridge callback to the web context, and
 * WebKit hands that pair back with each request. A request's path is decoded once, then tried as a
 * bridge path and only after that as a file.
 */
#include "shell/gtk/scheme_gtk.hpp"

#include <iostream>
#include <string>

#include "preview/content_types.hpp"
#include "shell/gtk/platform_gtk.hpp"

namespace korvel::shell::gtk {

namespace {

void answer(WebKitURISchemeRequest* request, int status, const char* reason, std::string body,
            std::string_view content_type) {
  auto* owned = new std::string(std::move(body));
  // WebKit may read the stream after this function has returned, so the body lives on the heap.
  // The GBytes owns it and deletes it with the last reference; the unrefs below drop only the
  // references taken here.
  GBytes* bytes = g_bytes_new_with_free_func(owned->data(), owned->size(),
                                             [](gpointer data) { delete static_cast<std::string*>(data); }, owned);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* response =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
  webkit_uri_scheme_response_set_status(response, status, reason);
  webkit_uri_scheme_response_set_content_type(response, std::string(content_type).c_str());
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

// Owned by the scheme's registration, which deletes it through the destroy callback. The table is
// only pointed to.
struct Served {
  const manifest::AssetTable* assets;
  BridgeRequests bridge;
};

void serve(WebKitURISchemeRequest* request, gpointer data) {
  const auto* served_by = static_cast<const Served*>(data);
  const auto& assets = *served_by->assets;
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  // Keeping the path encoded here leaves the single decoding to g_uri_unescape_string: "/a%2520b"
  // becomes "/a%20b", not "/a b".
  GUri* parsed = g_uri_parse(uri, G_URI_FLAGS_ENCODED_PATH, nullptr);
  // One origin only: korvel://localhost. Another host would be another origin that
  // the permission check does not know.
  const bool ours = parsed && g_strcmp0(g_uri_get_host(parsed), "localhost") == 0;
  gchar* path = ours ? g_uri_unescape_string(g_uri_get_path(parsed), nullptr) : nullptr;
  if (parsed) g_uri_unref(parsed);
  if (!path) {
    // A foreign host or an encoded NUL: nothing to serve.
    answer(request, 404, "Not Found", {}, "text/plain");
    return;
  }
  const std::string key = *path ? path : "/";
  g_free(path);
  if (key.starts_with(kBridgePath)) {
    // "/.korvel-bridge/x" passes "x". The view points into the local key, so a bridge that answers
    // later must copy it. Nothing is sent from here; finishing the request is the bridge's task.
    served_by->bridge(request, std::string_view(key).substr(kBridgePath.size()));
    return;
  }
  if (auto served = assets.serve(key)) {
    // The type follows the key the table reports for the file, not the path that was asked for.
    const std::string_view type = preview::content_type_for(served->key);
    answer(request, 200, "OK", std::move(served->bytes), type);
  } else {
    answer(request, 404, "Not Found", {}, "text/plain");
  }
}

}  // namespace

void register_embedded_scheme(WebKitWebContext* context, const manifest::AssetTable& assets, BridgeRequests bridge) {
  webkit_web_context_register_uri_scheme(context, kScheme, serve, new Served{&assets, std::move(bridge)},
                                         [](gpointer data) { delete static_cast<Served*>(data); });
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, kScheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kScheme);
}

}  // namespace korvel::shell::gtk
