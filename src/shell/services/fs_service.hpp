#pragma once
// The file service "fs". Every path goes through the FsScope first and the command
// then works beneath the allowed folder the scope answered, on the judged names. exists, remove and rename
// work on a final symbolic link itself (removing a link never touches its target);
// every other command follows it, and a link leading outside the scope is refused. Failures answer a string
// naming the step and the system's text.
//
// Commands and their arguments (camelCase, as the page sends them):
//   exists          {path}                              -> bool
//   mkdir           {path, options?: {recursive?}}       -> null   (recursive: create parents, an existing folder is fine)
//   read_dir        {path}                              -> [{name, isDirectory, isFile, isSymlink}], sorted by name;
//                                                          isDirectory/isFile follow a link to what it points at;
//                                                          temporary files of interrupted writes are left out
//   read_file       {path}                              -> bytes (a Uint8Array in the page)
//   read_text_file  {path}                              -> string  (UTF-8; invalid bytes read as U+FFFD)
//   write_file      {path, contents: bytes}             -> null   (replaces the file atomically; bytes
//                                                          as a Uint8Array or a list of numbers 0..255)
//   write_text_file {path, contents: string}            -> null   (replaces the file atomically)
//   remove          {path, options?: {recursive?}}       -> null   (without recursive a non-empty folder is an error)
//   rename          {oldPath, newPath}                  -> null
//   stat            {path}                              -> {isFile, isDirectory, size, mtime, isSymlink, ownedByUser}
//                                                          (isSymlink and ownedByUser describe the path itself)
//                                                          (of what a link points at; mtime: milliseconds
//                                                          since the epoch, a number)
//   open, read_text_file_lines, read_text_file_lines_next, write: answer "not supported".
#include <memory>

#include "shell/scope.hpp"
#include "shell/services/service.hpp"

namespace korvel::shell {

Service make_fs_service(std::shared_ptr<const FsScope> scope);

}  // namespace korvel::shell
