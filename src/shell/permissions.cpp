#include "shell/permissions.hpp"

#include <algorithm>

#include "shell/refusals.hpp"
#include "shell/scope.hpp"

namespace korvel::shell {

namespace {
bool admits(const manifest::CommandGrant& grant, const CallContext& context) {
  if (grant.context == manifest::GrantContext::local && !context.embedded_page) return false;
  if (grant.context == manifest::GrantContext::remote &&
      std::find(grant.origins.begin(), grant.origins.end(), context.origin) == grant.origins.end())
    return false;
  return std::any_of(grant.windows.begin(), grant.windows.end(), [&](const std::string& pattern) {
    return glob_match(pattern, context.window_label, GlobSeparator::ordinary);
  });
}
}  // namespace

std::optional<std::string> check_permission(const manifest::Capability& capability, std::string_view key,
                                            const CallContext& context) {
  // A subframe may hold any page at all (an ad, a game's embed); it never speaks for
  // the window, whatever grants the window has.
  if (!context.top_frame) return command_not_allowed(key);
  const auto* grants = capability.find(key);
  if (grants == nullptr) return command_not_allowed(key);
  for (const auto& grant : *grants) {
    if (admits(grant, context)) return std::nullopt;
  }
  return command_not_allowed(key);
}

}  // namespace korvel::shell
