#pragma once
// The permission check of every service command a page sends: the command key
// against the application's Capability, for the calling window and page.
#include <optional>
#include <string>
#include <string_view>

#include "manifest/capability.hpp"
#include "shell/invoke.hpp"

namespace korvel::shell {

// nullopt when some grant of `key` admits the caller, else command_not_allowed(key).
// A caller is admitted when its window label matches one of the grant's window
// patterns, the message came from the page's top frame, and, for a local grant, the
// page was served from the embedded files, for a remote grant, the page's origin is
// one the grant names. The bridge must set CallContext::embedded_page and origin from
// the page's actual current address, never from anything the page says.
std::optional<std::string> check_permission(const manifest::Capability& capability, std::string_view key,
                                            const CallContext& context);

}  // namespace korvel::shell
