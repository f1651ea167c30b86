#pragma once
// Scripts the shell adds to the pages it shows, at document start in the top frame.
#include <string>
#include <string_view>

namespace korvel::shell {

// The page's global name of the shell's internal interface.
inline constexpr std::string_view kInternalsName = "__KORVEL_INTERNALS__";

// The opener's link interception: a primary-button click (no meta or alt) on an
// anchor with target "_blank", or with ctrl or shift held on any anchor, whose
// address is http:, https:, mailto: or tel:, is opened by the system's handler
// through "plugin:opener|open_url" instead of the web view. Needs the internals.
std::string link_interception_script();

}  // namespace korvel::shell
