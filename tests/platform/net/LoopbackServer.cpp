#include "LoopbackServer.h"

#include <stdexcept>

LoopbackServer::LoopbackServer() {
  // Small replies go out at once instead of waiting on the client's delayed
  // ACK; it must be set before the socket is made.
  server_.set_tcp_nodelay(true);
  port_ = server_.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) {
    throw std::runtime_error("cannot bind a loopback port");
  }
  // One request per connection: an idle keep-alive connection would hold
  // stop() for the server's keep-alive time-out.
  server_.set_keep_alive_max_count(1);
}

LoopbackServer::~LoopbackServer() {
  if (!thread_.joinable()) {
    return;
  }
  // stop() only takes effect once the listen loop runs; it starts promptly.
  while (!server_.is_running() && !listenReturned_) {
    std::this_thread::yield();
  }
  server_.stop();
  thread_.join();
}

void LoopbackServer::start() {
  thread_ = std::thread([this] {
    server_.listen_after_bind();
    listenReturned_ = true;
  });
}

std::string LoopbackServer::host() const {
  return "127.0.0.1:" + std::to_string(port_);
}

std::string LoopbackServer::url(std::string_view target) const {
  return "http://" + host() + std::string(target);
}
