#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/net/HTTPDataTask.h"
#include "platform/net/HTTPError.h"
#include "platform/net/HTTPSessionConfiguration.h"
#include "platform/net/JSONResponseSerializer.h"

// HTTP client: GET of a complete URL on the shared libcurl worker, the reply
// checked and decoded by `responseSerializer`, and exactly one of the two
// callbacks run on the main queue. A request does not need its manager to
// stay alive; the in-flight request keeps its callbacks until it completes,
// and they are only ever run and released on the main thread.
class HTTPSessionManager {
 public:
  using Success = std::function<void(const std::shared_ptr<HTTPDataTask>& task,
                                     const std::optional<nlohmann::json>& responseObject)>;
  using Failure =
      std::function<void(const std::shared_ptr<HTTPDataTask>& task, const HTTPError& error)>;

  // A new client with the process-wide default configuration.
  static std::shared_ptr<HTTPSessionManager> manager();

  explicit HTTPSessionManager(
      HTTPSessionConfiguration configuration = HTTPSessionConfiguration::defaultConfiguration());

  const HTTPSessionConfiguration& configuration() const { return configuration_; }

  // Copied into each request when it starts.
  JSONResponseSerializer responseSerializer;

  // Starts at once. `success` gets the decoded body (absent for an empty
  // body); `failure` gets the error. Either may be empty.
  std::shared_ptr<HTTPDataTask> GET(const std::string& URLString, Success success, Failure failure);

 private:
  HTTPSessionConfiguration configuration_;
};
