#pragma once
// A look at the running shell from outside, for the desktop tests only (it runs any
// script in window "main" with every grant, so no release executable carries it):
// with
// KORVEL_SHELL_PROBE=<file> set, once window "main" has loaded its page the shell
// runs a probe in it (the script in KORVEL_SHELL_PROBE_SCRIPT, an async function
// body, or a default one that reads the title, the h1 and the page's capabilities),
// writes the windows and the probe's answer as JSON to the file and closes every
// window. Without the variable nothing happens.
namespace korvel::shell::gtk {

class GtkShell;

void install_probe_from_environment(GtkShell& shell);

}  // namespace korvel::shell::gtk
