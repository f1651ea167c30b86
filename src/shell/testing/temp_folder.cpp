/*
 * Creates a uniquely named temporary folder and deletes it on destruction, aborting if it cannot
 * be created.
 */
#include "shell/testing/temp_folder.hpp"

#include <cstdlib>
#include <iostream>
#include <string>

namespace korvel::shell::testing {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "korvel-test-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so pattern holds the real folder name afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) {
    std::cerr << "temp_folder: mkdtemp failed for " << pattern << "\n";
    std::abort();
  }
  path_ = std::filesystem::canonical(pattern);
}

TempFolder::~TempFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
  if (ec) std::cerr << "temp_folder: could not remove " << path_ << ": " << ec.message() << "\n";
}

}  // namespace korvel::shell::testing
