#pragma once

#include <string>

// A loopback port that never answers. `listening`: connections are taken
// into the backlog and then nothing happens, as with a hung server.
// `refusing`: the port is held but not listening, so connections are refused.
class IdleSocket {
 public:
  enum class Mode { Listening, Refusing };

  explicit IdleSocket(Mode mode);
  ~IdleSocket();
  IdleSocket(const IdleSocket&) = delete;
  IdleSocket& operator=(const IdleSocket&) = delete;

  int port() const { return port_; }
  std::string host() const { return "127.0.0.1:" + std::to_string(port_); }

 private:
  int fd_ = -1;
  int port_ = -1;
};
