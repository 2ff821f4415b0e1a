#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

// A virtual X server for one test: Xvfb picks a free display number itself
// and tells it through a pipe, so that tests running side by side never
// collide. The server is stopped (by its process id) when this goes.
class XvfbServer {
 public:
  XvfbServer() = default;
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  // Where Xvfb is on the PATH; none when it is not installed.
  static std::optional<std::filesystem::path> find();

  // Starts the server and waits, at most `limitSeconds`, for it to be ready.
  // On failure `error` says why.
  bool start(const std::filesystem::path& program, std::string& error, int limitSeconds = 20);
  // ":N", once started.
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};
