#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Writes one plain line to standard error, as the platform's log does:
// "2026-12-14 08:58:51.123 weather-app[1234:1234] message".
void NSLog(std::string_view message);

namespace platform {

class CapturedLines;

// Formats the line NSLog writes for `message`, without the newline.
std::string formatLogLine(std::string_view message);

// While alive, every NSLog message (without its prefix) is also handed to this
// capture; tests read what was logged. Captures nest; the innermost one wins.
class ScopedLogCapture {
 public:
  ScopedLogCapture();
  ~ScopedLogCapture();
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

  std::vector<std::string> messages() const;
  void clear();

 private:
  // Shared with the log while installed, so that a message logged on another
  // thread as the capture goes still has somewhere to land.
  std::shared_ptr<CapturedLines> lines_;
  std::shared_ptr<CapturedLines> previous_;
};

}  // namespace platform
