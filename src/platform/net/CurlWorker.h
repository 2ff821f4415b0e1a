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

// What a transfer had seen of the reply when it failed.
struct TransferFacts {
  // The body cap stopped it.
  bool bodyTooLarge = false;
  // The cap on the reply's head stopped it.
  bool headerTooLarge = false;
  // A reply's head had begun and not yet ended.
  bool inReplyHead = false;
};

// The error for a transfer of a URL that `checkURL` accepted: `curlCode` is
// libcurl's result code, `detail` libcurl's message.
HTTPError transportError(int curlCode, const TransferFacts& facts, std::string_view detail);

// kBadURL unless `url` is a well-formed http or https URL (a URL without a
// scheme counts as http, as libcurl reads it).
std::optional<HTTPError> checkURL(const std::string& url);

}  // namespace platform
