/*
 * Sends a JSON POST to the account service on the shared libcurl worker and hands each result to
 * its completion on the main queue. post registers the completion under a fresh id before anything
 * else. It then either queues a refusal or starts a transfer whose callback turns the result into
 * a Reply and queues it under the same id. On the main queue, complete looks up the id, removes
 * the entry and calls the completion, so completions are released only there and never run inside
 * post.
 */
#include "platform/accounts/AccountRequest.h"

#include <cstdint>
#include <limits>
#include <unordered_map>

#include "platform/accounts/AccountServiceURL.h"
#include "platform/foundation/MainQueue.h"

namespace {

// Completions between start and answer, keyed by id; main thread only, so
// that nothing a completion holds is ever released on the worker.
class PendingCompletions {
 public:
  // A function-local static, built on first use; post calls it in a fixed order so that
  // destruction at exit runs in the reverse order.
  static PendingCompletions& shared() {
    static PendingCompletions pending;
    return pending;
  }

  std::size_t size() const { return completions_.size(); }

  std::uint64_t add(AccountRequest::Completion completion) {
    // Pre-increment makes the first id 1, and each id is used once.
    const auto id = ++lastId_;
    completions_.emplace(id, std::move(completion));
    return id;
  }

  void complete(std::uint64_t id, AccountRequest::Reply reply) {
    // An id that is unknown or already completed is ignored.
    auto found = completions_.find(id);
    if (found == completions_.end()) {
      return;
    }
    // The entry is removed before the call, so a completion that posts again adds a new entry
    // safely and is no longer counted by inFlight.
    auto completion = std::move(found->second);
    completions_.erase(found);
    // An empty completion only loses its entry.
    if (completion) {
      completion(std::move(reply));
    }
  }

 private:
  std::uint64_t lastId_ = 0;
  std::unordered_map<std::uint64_t, AccountRequest::Completion> completions_;
};

AccountRequest::Reply failure(std::int64_t code, std::string message) {
  // The object is null JSON, so a failure never carries reply data.
  return {nlohmann::json(), AccountError{code, std::move(message)}};
}

void completeLater(platform::MainQueue& queue, std::uint64_t id, AccountRequest::Reply reply) {
  // The reply moves into the posted task, and the lookup happens later on the main thread.
  queue.post([id, reply = std::move(reply)]() mutable {
    PendingCompletions::shared().complete(id, std::move(reply));
  });
}

// Why the request cannot be sent at all, if it cannot.
std::optional<AccountError> refusalBeforeSending(const AccountServiceSettings& settings,
                                                 bool configured) {
  // The checks run in order, so a caller with no credentials and a malformed URL gets
  // kNotConfigured.
  if (!configured) {
    return AccountError{AccountError::kNotConfigured,
                        "The account client has no application ID and client key"};
  }
  const auto url = AccountServiceURL::parse(settings.baseURL);
  if (!url) {
    return AccountError{AccountError::kBadURL, "The account service URL is malformed"};
  }
  if (!url->isAllowed()) {
    return AccountError{AccountError::kInsecureConnection,
                        "The account service needs HTTPS unless it is on this machine"};
  }
  return std::nullopt;
}

// Unsigned values are checked first, because is_number_integer is also true for them; a code above
// the int64_t maximum, such as 2^63, yields none, and the reply then falls to kBadServerResponse.
std::optional<std::int64_t> integerCode(const nlohmann::json& object) {
  const auto found = object.find("code");
  if (found == object.end()) {
    return std::nullopt;
  }
  if (found->is_number_unsigned()) {
    const auto value = found->get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      return std::nullopt;
    }
    return static_cast<std::int64_t>(value);
  }
  if (found->is_number_integer()) {
    return found->get<std::int64_t>();
  }
  return std::nullopt;
}

}  // namespace

void AccountRequest::post(const AccountServiceSettings& settings,
                          const std::optional<AccountCredentials>& credentials,
                          const std::string& endpoint, const nlohmann::json& body,
                          Completion completion) {
  // Order of first use fixes the order of destruction at exit: the worker
  // goes first, then the completions it could still reach, then the queue.
  auto& mainQueue = platform::MainQueue::main();
  auto& pending = PendingCompletions::shared();
  // Registered before the checks, so that refusals and transfers reach the completion by the same
  // path.
  const auto id = pending.add(std::move(completion));
  // Even a refusal is queued rather than called, which keeps the completion from running before
  // post returns.
  if (auto refusal = refusalBeforeSending(settings, credentials.has_value())) {
    completeLater(mainQueue, id, {nlohmann::json(), std::move(refusal)});
    return;
  }
  // Touched only after the queue and the pending table, so it is destroyed before them at exit.
  auto& worker = platform::CurlWorker::shared();

  platform::CurlRequest request;
  // refusalBeforeSending has already parsed this URL, so dereferencing the result is not reached
  // on failure.
  request.url = AccountServiceURL::parse(settings.baseURL)->urlFor(endpoint);
  // The dump is compact with no indent and no ASCII escaping; invalid UTF-8 in strings is replaced
  // rather than throwing.
  request.body = body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  request.headers = {"Content-Type: application/json", "Accept: application/json",
                     "X-Account-Application-Id: " + credentials->applicationId,
                     "X-Account-Client-Key: " + credentials->clientKey};
  request.followRedirects = false;
  request.caFile = settings.caFile;
  worker.start(std::move(request), settings.configuration,
               [id, &mainQueue](platform::CurlTransferResult result) {
                 completeLater(mainQueue, id, replyFromTransfer(result));
               });
}

std::size_t AccountRequest::inFlight() {
  return PendingCompletions::shared().size();
}

AccountRequest::Reply AccountRequest::replyFromTransfer(
    const platform::CurlTransferResult& result) {
  // Transport failures keep HTTPError's negative code and description as they come.
  if (result.transportError) {
    return failure(result.transportError->code, result.transportError->localizedDescription);
  }
  // Parsing without exceptions: a malformed body yields a discarded value, which is not an object.
  auto object = nlohmann::json::parse(result.body, nullptr, false);
  const bool isObject = object.is_object();
  if (result.statusCode >= 200 && result.statusCode < 300) {
    if (!isObject) {
      return failure(AccountError::kCannotParseResponse,
                     "The account service's reply is not a JSON object");
    }
    return {std::move(object), std::nullopt};
  }
  // For example, status 400 with {"code":202,"error":"taken"} gives code 202 and message "taken";
  // a missing or non-text "error" gives an empty message.
  if (isObject) {
    if (const auto code = integerCode(object)) {
      const auto message = object.find("error");
      return failure(*code, message != object.end() && message->is_string()
                                ? message->get<std::string>()
                                : std::string());
    }
  }
  // For example, status 500 with an HTML body gives kBadServerResponse and the message "…status
  // 500".
  return failure(AccountError::kBadServerResponse,
                 "The account service answered with status " + std::to_string(result.statusCode));
}
