/*
 * Runs a GET on the shared curl worker and routes its answer back to the main queue. GET stores
 * the task and callbacks in a locked registry under a fresh id and hands only that id to the
 * worker. The worker's completion decodes the transfer on the worker thread and posts the
 * resulting Outcome, plain data, to the main queue. There complete takes the entry out of the
 * registry, sets the task's response and runs one callback, so callbacks are both called and
 * released on the main thread.
 */
#include "platform/net/HTTPSessionManager.h"

#include <cstdint>
#include <mutex>
#include <unordered_map>

#include "platform/foundation/MainQueue.h"
#include "platform/net/CurlWorker.h"

namespace {

struct InFlight {
  std::shared_ptr<HTTPDataTask> task;
  HTTPSessionManager::Success success;
  HTTPSessionManager::Failure failure;
};

// What the worker hands back: data only, so that nothing of the caller's is
// ever released off the main thread.
struct Outcome {
  std::optional<HTTPURLResponse> response;
  JSONResponseSerializer::Result decoded;
};

// Requests between start and completion, keyed by id. The worker only knows
// the id.
class InFlightRequests {
 public:
  static InFlightRequests& shared() {
    static InFlightRequests requests;
    return requests;
  }

  std::uint64_t add(InFlight request) {
    std::lock_guard lock(mutex_);
    // Ids start at 1 and increase by one per request.
    const auto id = ++lastId_;
    requests_.emplace(id, std::move(request));
    return id;
  }

  std::optional<InFlight> take(std::uint64_t id) {
    std::lock_guard lock(mutex_);
    auto found = requests_.find(id);
    if (found == requests_.end()) {
      // An id already taken, or never added, yields nothing, so a second completion for the same
      // id runs no callback.
      return std::nullopt;
    }
    InFlight request = std::move(found->second);
    requests_.erase(found);
    return request;
  }

 private:
  std::mutex mutex_;
  std::uint64_t lastId_ = 0;
  std::unordered_map<std::uint64_t, InFlight> requests_;
};

Outcome decode(const JSONResponseSerializer& serializer, platform::CurlTransferResult result) {
  if (result.transportError) {
    // A transport failure has no reply head: the response stays absent and the error goes straight
    // into the result without reaching the serializer.
    return {std::nullopt, {std::nullopt, std::move(result.transportError)}};
  }
  HTTPURLResponse response{result.statusCode,
                           HTTPURLResponse::MIMETypeFromContentType(result.contentType)};
  auto decoded = serializer.responseObjectForResponse(response, result.body);
  return {std::move(response), std::move(decoded)};
}

void complete(std::uint64_t id, const Outcome& outcome) {
  // Taking the entry, rather than reading it, drops the registry's hold on the callbacks here, on
  // the main thread, once the request ends.
  auto request = InFlightRequests::shared().take(id);
  if (!request) {
    return;
  }
  // Set before either callback runs, so callbacks can read it through the task; it stays absent
  // after a transport error.
  request->task->setResponse(outcome.response);
  if (outcome.decoded.error) {
    if (request->failure) {
      request->failure(request->task, *outcome.decoded.error);
    }
  } else if (request->success) {
    request->success(request->task, outcome.decoded.responseObject);
  }
}

}  // namespace

std::shared_ptr<HTTPSessionManager> HTTPSessionManager::manager() {
  return std::make_shared<HTTPSessionManager>();
}

HTTPSessionManager::HTTPSessionManager(HTTPSessionConfiguration configuration)
    : configuration_(configuration) {}

std::shared_ptr<HTTPDataTask> HTTPSessionManager::GET(const std::string& URLString, Success success,
                                                      Failure failure) {
  // Order of first use fixes the order of destruction at exit: the worker
  // goes first, then the requests it could still complete, then the queue.
  auto& mainQueue = platform::MainQueue::main();
  auto& requests = InFlightRequests::shared();
  auto& worker = platform::CurlWorker::shared();

  auto task = std::make_shared<HTTPDataTask>(URLString);
  const auto id = requests.add({task, std::move(success), std::move(failure)});
  worker.start(
      URLString, configuration_,
      [id, serializer = responseSerializer, &mainQueue](platform::CurlTransferResult result) {
        auto outcome = decode(serializer, std::move(result));
        mainQueue.post([id, outcome = std::move(outcome)] { complete(id, outcome); });
      });
  return task;
}
