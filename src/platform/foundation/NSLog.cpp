/*
 * Writes timestamped log lines to standard error and, while a ScopedLogCapture is alive, also
 * records the bare messages. Captures nest: each one installs its own line store in a process-wide
 * slot and puts back the store it displaced when destroyed.
 */
#include "platform/foundation/NSLog.h"

#include <errno.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

#include "platform/foundation/ProcessSlot.h"

namespace platform {

class CapturedLines {
 public:
  void add(std::string_view message) {
    std::lock_guard lock(mutex_);
    messages_.emplace_back(message);
  }
  std::vector<std::string> messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
  }
  void clear() {
    std::lock_guard lock(mutex_);
    messages_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> messages_;
};

namespace {

std::mutex& writeMutex() {
  static std::mutex mutex;
  return mutex;
}

ProcessSlot<std::shared_ptr<CapturedLines>>& captureSlot() {
  // Never destroyed: a line logged while the process exits must find it.
  static auto& capture = *new ProcessSlot<std::shared_ptr<CapturedLines>>;
  return capture;
}

std::string timestamp() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // Milliseconds within the current second, appended after the whole-second text, as in
  // 12:00:01.042.
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  // Holds the 19-character date and time, ".mmm" and the terminator.
  char text[40];
  const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  std::snprintf(text + length, sizeof text - length, ".%03d", static_cast<int>(millis));
  return text;
}

}  // namespace

std::string formatLogLine(std::string_view message) {
  std::string line = timestamp();
  line += ' ';
  line += program_invocation_short_name;
  // The process id and the kernel thread id let lines from different threads be told apart.
  line += '[' + std::to_string(getpid()) + ':' + std::to_string(syscall(SYS_gettid)) + "] ";
  line += message;
  return line;
}

ScopedLogCapture::ScopedLogCapture()
    : lines_(std::make_shared<CapturedLines>()), previous_(captureSlot().set(lines_)) {}

ScopedLogCapture::~ScopedLogCapture() {
  // Reinstalls whichever capture was active before this one, so nested captures unwind in reverse
  // order.
  captureSlot().set(previous_);
}

std::vector<std::string> ScopedLogCapture::messages() const {
  return lines_->messages();
}

void ScopedLogCapture::clear() {
  lines_->clear();
}

}  // namespace platform

void NSLog(std::string_view message) {
  const std::string line = platform::formatLogLine(message) + '\n';
  if (const auto capture = platform::captureSlot().get()) {
    // The capture gets the message without timestamp or prefix, so tests can compare exact text.
    capture->add(message);
  }
  std::lock_guard lock(platform::writeMutex());
  // One write per line, so that lines of several threads never interleave.
  std::size_t written = 0;
  while (written < line.size()) {
    // Retries on EINTR and continues after partial writes; any other failure silently drops the
    // rest of the line.
    const ssize_t n = ::write(STDERR_FILENO, line.data() + written, line.size() - written);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      break;
    }
    written += static_cast<std::size_t>(n);
  }
}
