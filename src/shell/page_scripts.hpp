#pragma once
// Scripts the shell adds to the pages it shows, at document start in the top frame.
#include <string>
#include <string_view>
#include <vector>

namespace korvel::shell {

// The page's global name of the shell's internal interface.
inline constexpr std::string_view kInternalsName = "__KORVEL_INTERNALS__";

// The cancelable event the shell dispatches on an embedded page's window when the
// author asks to close it. A page that cancels it keeps the window open, runs its
// own close routine (its questions about unsaved work) and closes the window itself.
inline constexpr std::string_view kCloseRequestedEvent = "korvel-close-requested";

// Run at document start in every frame of a window: a subframe that shares its
// origin with a page on top that holds grants (an embedded page, or a page of one of
// `granted_origins`) could reach everything that page can (the bridge above all), so
// such a frame is stopped before any of its own script runs. A frame whose address is
// javascript: runs that address before any document-start script, so on such a page
// these frames lose the address as they are added or given it. Frames of other
// origins, and every frame under a page without grants, are left alone.
std::string subframe_guard_script(std::string_view embedded_scheme, const std::vector<std::string>& granted_origins);

// The opener's link interception: a primary-button click (no meta or alt) on an
// anchor with target "_blank", or with ctrl or shift held on any anchor, whose
// address is http:, https:, mailto: or tel:, is opened by the system's handler
// through "plugin:opener|open_url" instead of the web view. Needs the internals.
std::string link_interception_script();

}  // namespace korvel::shell
