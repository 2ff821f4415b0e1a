// Any file where the user defaults live: the store loads it or sets it
// aside, and its next write leaves a JSON object that loads again.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "FuzzInput.h"
#include "platform/foundation/NSLog.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/ReadFile.h"

namespace fs = std::filesystem;

namespace {

// A folder of this run's own, in memory where the machine has such a place.
const fs::path& folder() {
  static const fs::path path = [] {
    std::error_code error;
    const fs::path base =
        fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path made = base / ("weather-defaults-fuzz-" + std::to_string(getpid()));
    fs::create_directories(made, error);
    return made;
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder(), error)) {
    fs::remove(entry.path(), error);
  }
  const fs::path file = folder() / "defaults.json";
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  platform::ScopedLogCapture quiet;
  {
    NSUserDefaults defaults(file);
    defaults.setDoubleForKey(1.5, "CCLastLatitude");
    fuzz::require(defaults.synchronize(), "the store writes");
  }
  quiet.clear();
  const auto written = platform::readFile(file);
  fuzz::require(written.has_value(), "the file is there");
  const auto parsed = nlohmann::json::parse(*written, nullptr, false);
  fuzz::require(parsed.is_object() && parsed["CCLastLatitude"] == 1.5, "a JSON object with it");
  NSUserDefaults reread(file);
  fuzz::require(reread.doubleForKey("CCLastLatitude") == 1.5, "it loads again");
  fuzz::require(quiet.messages().empty(), "a file the store wrote is never damaged");
  return 0;
}
