#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/accounts/AccountCredentials.h"
#include "platform/accounts/AccountError.h"
#include "platform/accounts/AccountServiceSettings.h"
#include "platform/net/CurlWorker.h"

// One POST of a JSON object to the account service, on the shared libcurl
// worker. The body (which may hold a password) goes only into the request
// body; redirects are not followed, so it is never sent anywhere else.
class AccountRequest {
 public:
  // What a request came to: the reply's JSON object, or the error.
  struct Reply {
    nlohmann::json object;
    std::optional<AccountError> error;
  };
  using Completion = std::function<void(Reply)>;

  // Main thread. Starts at once; `completion` runs exactly once on the main
  // queue, never before this returns, and is released there.
  static void post(const AccountServiceSettings& settings,
                   const std::optional<AccountCredentials>& credentials,
                   const std::string& endpoint, const nlohmann::json& body, Completion completion);

  // Main thread. Requests whose completion has not run yet.
  static std::size_t inFlight();

  // A 2xx status with a JSON object is that object; any other status whose
  // JSON object holds an integer "code" is the service's refusal; everything
  // else is an error of the client's own.
  static Reply replyFromTransfer(const platform::CurlTransferResult& result);
};
