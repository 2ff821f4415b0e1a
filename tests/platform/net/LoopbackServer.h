#pragma once

#include <atomic>
#include <string>
#include <string_view>
#include <thread>

#include <httplib.h>

// A real HTTP server on 127.0.0.1 with an ephemeral port, for fakes of the
// outside services. Register handlers on http(), then start().
class LoopbackServer {
 public:
  LoopbackServer();
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  httplib::Server& http() { return server_; }
  void start();

  int port() const { return port_; }
  // "127.0.0.1:<port>"
  std::string host() const;
  // "http://127.0.0.1:<port>" + target
  std::string url(std::string_view target) const;

 private:
  httplib::Server server_;
  int port_ = -1;
  std::thread thread_;
  std::atomic<bool> listenReturned_{false};
};
