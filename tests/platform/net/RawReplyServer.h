#pragma once

#include <string>
#include <thread>

// A hostile or broken server on 127.0.0.1: to every connection it sends the
// same bytes, whatever they are, once the request's head has arrived, then
// closes it. Serves until destroyed.
class RawReplyServer {
 public:
  explicit RawReplyServer(std::string reply);
  ~RawReplyServer();
  RawReplyServer(const RawReplyServer&) = delete;
  RawReplyServer& operator=(const RawReplyServer&) = delete;

  // "http://127.0.0.1:<port>/"
  std::string url() const;

 private:
  void serve();

  std::string reply_;
  int fd_ = -1;
  int port_ = -1;
  std::thread thread_;
};
