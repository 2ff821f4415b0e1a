#pragma once

#include <optional>
#include <string>

#include "platform/net/HTTPURLResponse.h"

// Handle of one request. Read it on the main thread; the response is filled
// in just before the completion runs.
class HTTPDataTask {
 public:
  explicit HTTPDataTask(std::string originalURL) : originalURL_(std::move(originalURL)) {}

  const std::string& originalURL() const { return originalURL_; }
  // Absent until a reply head has arrived.
  const std::optional<HTTPURLResponse>& response() const { return response_; }
  // Set by the client when the request completes.
  void setResponse(std::optional<HTTPURLResponse> response) { response_ = std::move(response); }

 private:
  std::string originalURL_;
  std::optional<HTTPURLResponse> response_;
};
