#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/HTTPError.h"
#include "platform/net/HTTPSessionConfiguration.h"

namespace platform {

// What one transfer brought back: a transport error, or a reply head and body.
struct CurlTransferResult {
  std::optional<HTTPError> transportError;
  long statusCode = 0;
  std::optional<std::string> contentType;
  std::string body;
};

// One transfer to start. A plain GET of `url` unless the fields say otherwise.
struct CurlRequest {
  std::string url;
  // Sent with POST when present; libcurl keeps its own copy.
  std::optional<std::string> body;
  // Extra header lines, "Name: value".
  std::vector<std::string> headers;
  bool followRedirects = true;
  // Trust only the certificates of this PEM file instead of the system's.
  std::optional<std::string> caFile;
};

// The process-wide libcurl worker: one thread drives every transfer through
// one multi handle, so a slow server never holds the caller. It is joined
// when the process ends; transfers still running then are dropped without
// completing.
class CurlWorker {
 public:
  // Runs on the worker thread. It must not own anything that has to be
  // released on the main thread.
  using Completion = std::function<void(CurlTransferResult)>;

  static CurlWorker& shared();

  ~CurlWorker();
  CurlWorker(const CurlWorker&) = delete;
  CurlWorker& operator=(const CurlWorker&) = delete;

  // Any thread. Starts a GET of `url` at once.
  void start(std::string url, const HTTPSessionConfiguration& configuration, Completion completion);
  // Any thread. Starts `request` at once.
  void start(CurlRequest request, const HTTPSessionConfiguration& configuration,
             Completion completion);

 private:
  struct State;

  CurlWorker();
  void run();

  std::unique_ptr<State> state_;
};

// The error for a failed transfer: `curlCode` is libcurl's result code,
// `bodyTooLarge` whether the body cap stopped it, `detail` libcurl's message.
HTTPError transportError(int curlCode, bool bodyTooLarge, std::string_view detail);

}  // namespace platform
