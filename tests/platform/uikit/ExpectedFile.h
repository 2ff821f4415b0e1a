#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace platform::testing {

// Compares `actual` with a file under tests/ (path relative to tests/). With
// WEATHER_UPDATE_EXPECTED=1 in the environment it writes `actual` to the file
// instead and passes, so that a changed layout is regenerated and reviewed in
// the diff.
::testing::AssertionResult matchesExpectedFile(const std::string& actual,
                                               const std::filesystem::path& relativePath);

}  // namespace platform::testing
