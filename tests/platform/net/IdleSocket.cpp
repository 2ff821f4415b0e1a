/*
 * Opens a TCP socket bound to a kernel-chosen loopback port, listening or not according to mode,
 * and records the port. If any step fails, the descriptor is closed and an exception is thrown.
 * The destructor closes the descriptor.
 */
#include "IdleSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

IdleSocket::IdleSocket(Mode mode) {
  fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      (mode == Mode::Listening && ::listen(fd_, SOMAXCONN) != 0) ||
      ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (fd_ >= 0) {
      ::close(fd_);
    }
    throw std::runtime_error("cannot set up a loopback socket");
  }
  port_ = ntohs(address.sin_port);
}

IdleSocket::~IdleSocket() {
  ::close(fd_);
}
