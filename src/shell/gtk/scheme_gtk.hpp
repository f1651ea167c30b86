#pragma once
// The embedded files on the custom scheme korvel://localhost/. Main thread only.
#include <webkit2/webkit2.h>

#include <functional>
#include <string_view>

#include "manifest/asset_table.hpp"

namespace korvel::shell::gtk {

// Registers the scheme on the context and marks it secure and CORS-enabled, so its
// pages are a secure context (crypto.randomUUID, storage) and may load module scripts.
// The table must outlive the context. Requests under kBridgePath go to `bridge`
// with the rest of their path; every other path that names no file is 404.
using BridgeRequests = std::function<void(WebKitURISchemeRequest*, std::string_view rest)>;
void register_embedded_scheme(WebKitWebContext* context, const manifest::AssetTable& assets, BridgeRequests bridge);

}  // namespace korvel::shell::gtk
