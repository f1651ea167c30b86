#pragma once
// The addresses a game may hand to the system's browser.
#include <expected>
#include <string>
#include <string_view>

namespace korvel::player {

// The address as a URL parser reads it and writes it back, when it is an http or https
// address with a host; else the reason it is refused. Refused before parsing: control
// characters, white space and the invisible format characters (U+200B, U+202E, ...),
// which would make the system's opener read one address as two, or show a reader
// another address than the one opened. Other characters outside ASCII are written
// percent-encoded, as a browser does.
std::expected<std::string, std::string> web_address(std::string_view text);

}  // namespace korvel::player
