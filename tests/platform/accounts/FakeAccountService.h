#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "AccountRoutes.h"
#include "AccountService.h"
#include "SelfSignedCertificate.h"

// The user-account service on 127.0.0.1 with an ephemeral port, over plain
// HTTP or over HTTPS with a certificate made for the test. Its users live in
// memory; it answers as the stand-in program does (the same request
// handling), records every request, and can be told to answer the next
// requests with a reply of the test's own.
class FakeAccountService {
 public:
  enum class Transport { Http, Https };

  static constexpr const char* kApplicationId = "abcdefghijklmnopqrstuvwx-12345678";
  static constexpr const char* kClientKey = "ABCDEFGHIJKLMNOPQRSTUVWX";
  static constexpr const char* kBasePath = "/1.1";

  struct Seen {
    std::string method;
    std::string path;
    std::string target;
    httplib::Headers headers;
    std::string body;
  };
  struct Scripted {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
  };

  // `certificateFolder` is where an HTTPS service writes its certificate.
  explicit FakeAccountService(Transport transport = Transport::Http,
                              const std::filesystem::path& certificateFolder = {});
  ~FakeAccountService();
  FakeAccountService(const FakeAccountService&) = delete;
  FakeAccountService& operator=(const FakeAccountService&) = delete;

  // "http[s]://127.0.0.1:<port>/1.1"
  std::string baseURL() const;
  int port() const { return port_; }
  // The PEM file of an HTTPS service's certificate.
  std::filesystem::path certificateFile() const;

  std::vector<Seen> requests() const;
  // Every following request gets `reply`, until cleared with none.
  void script(std::optional<Scripted> reply);
  // A refusal of the service's form: {"code": code, "error": message}.
  void scriptRefusal(long code, const std::string& message = "refused", int status = 400);

 private:
  void answer(AccountEndpoint endpoint, const httplib::Request& request,
              httplib::Response& response);

  Transport transport_;
  std::optional<SelfSignedCertificate> certificate_;
  AccountService service_;
  std::unique_ptr<httplib::Server> server_;
  int port_ = -1;
  std::thread thread_;
  std::atomic<bool> listenReturned_{false};

  mutable std::mutex mutex_;
  std::vector<Seen> requests_;
  std::optional<Scripted> scripted_;
};
