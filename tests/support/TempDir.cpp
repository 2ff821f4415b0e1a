/*
 * Makes a uniquely named folder under the system temporary directory and removes it with all its
 * contents on destruction, ignoring any error.
 */
#include "TempDir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <system_error>

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "weather-test-XXXXXX").string();
  // mkdtemp fills in the XXXXXX in place, which is why the buffer is passed and pattern then
  // becomes the path.
  if (mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "mkdtemp failed for " << pattern;
  }
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}
