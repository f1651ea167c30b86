#pragma once
// The path service "path": the user's folders and lexical path helpers. None of these
// touch the disk except resolve_directory's answer, which comes from PathVariables.
//
// Commands and their arguments:
//   resolve_directory {directory: "temp" | "home" | "desktop" | "document" | "download"} -> string
//   join        {paths: [string, ...]}   -> string  (joined with "/" and normalised; "." when empty)
//   resolve     {paths: [string, ...]}   -> string  (absolute: from the working folder, each absolute
//                                                    member starts over; normalised)
//   normalize   {path}                   -> string  ("." and ".." folded, repeated "/" merged)
//   dirname     {path}                   -> string  ("/a/b" -> "/a", "a" -> ".", "/" -> "/")
//   basename    {path, ext?: string}     -> string  ("/a/b.txt" -> "b.txt"; with ext ".txt" -> "b")
//   extname     {path}                   -> string  ("b.txt" -> ".txt", ".profile" -> "")
//   is_absolute {path}                   -> bool
#include "shell/scope.hpp"
#include "shell/services/service.hpp"

namespace korvel::shell {

Service make_path_service(PathVariables folders);

// The lexical helpers behind the commands, for callers inside the shell.
std::string normalize_path(std::string_view path);
std::string join_paths(const std::vector<std::string>& parts);
std::string dirname_of(std::string_view path);
std::string basename_of(std::string_view path, std::string_view ext = {});
std::string extname_of(std::string_view path);

}  // namespace korvel::shell
