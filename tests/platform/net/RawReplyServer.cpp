/*
 * Runs a loopback TCP listener on a kernel-chosen port with one background thread. The thread
 * accepts connections one at a time, reads each request head, writes the fixed reply and closes
 * the connection. The constructor starts the thread only after the socket is bound and listening.
 * The destructor's shutdown makes accept fail, so the thread returns before the descriptor is
 * closed.
 */
#include "RawReplyServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <string_view>

namespace {

// Reads until the end of the request's head, or until the client stops.
void readRequestHead(int connection) {
  std::string request;
  char buffer[4096];
  // Searching the whole accumulated string also finds a blank line that arrived split across two
  // recv calls.
  while (request.find("\r\n\r\n") == std::string::npos) {
    const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
    if (n <= 0) {
      return;
    }
    request.append(buffer, static_cast<std::size_t>(n));
  }
}

void sendAll(int connection, std::string_view bytes) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL makes writing to a client that already hung up return an error instead of
    // raising SIGPIPE, which would end the test process.
    const ssize_t n = ::send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n <= 0) {
      return;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace

RawReplyServer::RawReplyServer(std::string reply) : reply_(std::move(reply)) {
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(fd_, SOMAXCONN) != 0 ||
      ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (fd_ >= 0) {
      ::close(fd_);
    }
    throw std::runtime_error("cannot set up a loopback socket");
  }
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { serve(); });
}

RawReplyServer::~RawReplyServer() {
  // Wakes the accept() of the serving thread, which then ends.
  ::shutdown(fd_, SHUT_RDWR);
  thread_.join();
  ::close(fd_);
}

std::string RawReplyServer::url() const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

void RawReplyServer::serve() {
  for (;;) {
    const int connection = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) {
      return;
    }
    readRequestHead(connection);
    sendAll(connection, reply_);
    ::shutdown(connection, SHUT_WR);
    ::close(connection);
  }
}
