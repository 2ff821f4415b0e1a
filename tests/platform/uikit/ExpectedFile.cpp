/*
 * Checks a test's text output against a stored expected file under WEATHER_TESTS_DIR, or
 * overwrites that file when WEATHER_UPDATE_EXPECTED is exactly "1". On a mismatch it splits both
 * texts into lines, finds the first line where they differ, and reports that pair along with the
 * whole actual text, so a failing run can be inspected or accepted.
 */
#include "ExpectedFile.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/foundation/ReadFile.h"

namespace platform::testing {
namespace {

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  // getline drops a final newline without adding an empty line, so "a\n" and "a" split alike; if
  // they are the only difference, the loop below runs to i = 1 and both sides print "<end>".
  for (std::string line; std::getline(in, line);) {
    out.push_back(line);
  }
  return out;
}

// Only the exact value "1" switches to writing; "true", "yes" or "0" leave the comparison on.
bool updating() {
  const char* flag = std::getenv("WEATHER_UPDATE_EXPECTED");
  return flag != nullptr && std::string(flag) == "1";
}

}  // namespace

::testing::AssertionResult matchesExpectedFile(const std::string& actual,
                                               const std::filesystem::path& relativePath) {
  const std::filesystem::path path = std::filesystem::path(WEATHER_TESTS_DIR) / relativePath;
  if (updating()) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << actual;
    return ::testing::AssertionSuccess() << "wrote " << path;
  }
  const auto read = platform::readFile(path);
  if (!read) {
    return ::testing::AssertionFailure()
           << path << " is missing; run with WEATHER_UPDATE_EXPECTED=1 to write it. Actual:\n"
           << actual;
  }
  const std::string& expected = *read;
  if (expected == actual) {
    return ::testing::AssertionSuccess();
  }
  const auto want = lines(expected);
  const auto got = lines(actual);
  std::size_t i = 0;
  while (i < want.size() && i < got.size() && want[i] == got[i]) {
    ++i;
  }
  return ::testing::AssertionFailure()
         << path << " differs at line " << i + 1
         << "\n  expected: " << (i < want.size() ? want[i] : "<end>")
         << "\n  actual:   " << (i < got.size() ? got[i] : "<end>")
         << "\n(run with WEATHER_UPDATE_EXPECTED=1 to accept). Whole actual dump:\n"
         << actual;
}

}  // namespace platform::testing
