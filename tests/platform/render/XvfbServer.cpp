/*
 * Finds and launches an Xvfb server as a child process and learns which display it chose. start
 * spawns the server with a pipe on descriptor 3, reads the number the server writes there within a
 * time limit, and stores it as a colon-prefixed display name. The destructor terminates and reaps
 * the child if one was spawned.
 */
#include "XvfbServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <vector>

extern char** environ;

namespace {

// The descriptor on which the server writes its display number.
constexpr int kDisplayFd = 3;

// Reads one line from `fd` until the deadline; empty on failure.
std::string readLine(int fd, std::chrono::steady_clock::time_point deadline) {
  std::string line;
  // A read may return part of a line, so reading goes on until the text ends in a newline.
  while (line.empty() || line.back() != '\n') {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      return {};
    }
    pollfd p{fd, POLLIN, 0};
    // A timeout and a poll error both count as failure; the wait shrinks as the deadline nears.
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) {
      return {};
    }
    char buffer[32];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    // Zero means the writer closed the pipe before finishing the line.
    if (n <= 0) {
      return {};
    }
    line.append(buffer, static_cast<std::size_t>(n));
  }
  return line;
}

}  // namespace

std::optional<std::filesystem::path> XvfbServer::find() {
  const char* path = getenv("PATH");
  // Tries the PATH entries in order and skips empty ones; when PATH is unset, two standard folders
  // are used instead.
  std::istringstream folders(path != nullptr ? path : "/usr/bin:/bin");
  for (std::string folder; std::getline(folders, folder, ':');) {
    const auto candidate = std::filesystem::path(folder) / "Xvfb";
    if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
  }
  return std::nullopt;
}

bool XvfbServer::start(const std::filesystem::path& program, std::string& error, int limitSeconds) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    error = "no pipe";
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // dup2 clears close-on-exec on the copy the server keeps.
  posix_spawn_file_actions_adddup2(&actions, fds[1], kDisplayFd);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> args = {program.string(), "-displayfd", std::to_string(kDisplayFd),
                                   "-screen",        "0",          "800x800x24",
                                   "-nolisten",      "tcp",        "-noreset"};
  std::vector<char*> argv;
  for (auto& arg : args) {
    argv.push_back(arg.data());
  }
  argv.push_back(nullptr);
  const int spawned = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // Closing the parent's copy of the write end lets the read end see end of file once the server's
  // copy is closed.
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    pid_ = -1;
    error = "could not run " + program.string();
    return false;
  }
  const auto line =
      readLine(fds[0], std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds));
  close(fds[0]);
  // On timeout pid_ stays set, so the destructor still stops the server.
  if (line.empty()) {
    error = "Xvfb did not tell its display number";
    return false;
  }
  display_ = line.substr(0, line.find('\n'));
  // For example, a line of "99\n" becomes the display ":99".
  display_.insert(0, 1, ':');
  return true;
}

XvfbServer::~XvfbServer() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
}
