/*
 * Checks the HTTP client built on libcurl. GET returns before anything completes and later calls
 * exactly one of its success or failure callbacks on the main queue, with the reply decoded as
 * JSON or with an HTTPError whose code tells the kind of fault. The `get` helper starts a request
 * and drives MainQueue until a callback has run, so every case ends on this thread. Replies come
 * from a loopback server with fixed routes, a server that sends one raw reply, and sockets that
 * listen silently or refuse. The tests also cover body and head size limits, timeouts, redirects,
 * the shared default configuration, and on which thread callbacks are released.
 */
#include "platform/net/HTTPSessionManager.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "IdleSocket.h"
#include "LoopbackServer.h"
#include "RawReplyServer.h"
#include "ScopedHTTPSessionConfiguration.h"
#include "platform/foundation/MainQueue.h"
#include "platform/net/CurlWorker.h"

using nlohmann::json;
using namespace std::chrono_literals;

namespace {

// `calls` counts callbacks, so a second one shows as 2. `onMainThread` stays true only if every
// callback ran on the main thread.
struct Completion {
  int calls = 0;
  bool onMainThread = true;
  std::optional<json> object;
  std::optional<HTTPError> error;
  std::shared_ptr<HTTPDataTask> task;
};

// Starts a GET and drives the main queue until it completes.
Completion get(HTTPSessionManager& manager, const std::string& url) {
  // Held through a shared_ptr so the callbacks can outlive this call if a request ends late; the
  // record is copied out only after the queue has been driven.
  auto done = std::make_shared<Completion>();
  const auto record = [done](const std::shared_ptr<HTTPDataTask>& task) {
    ++done->calls;
    done->onMainThread = done->onMainThread && platform::MainQueue::main().isMainThread();
    done->task = task;
  };
  manager.GET(
      url,
      [done, record](const auto& task, const std::optional<json>& object) {
        record(task);
        done->object = object;
      },
      [done, record](const auto& task, const HTTPError& error) {
        record(task);
        done->error = error;
      });
  // Callbacks must never run inside GET itself, not even for a bad URL that fails at once.
  EXPECT_EQ(done->calls, 0) << "completed before GET returned";
  EXPECT_TRUE(platform::MainQueue::main().runUntil([&] { return done->calls > 0; }));
  // Gives a second completion, if there were one, the chance to run.
  platform::MainQueue::main().runPending();
  return *done;
}

class HTTPSessionManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    // Touches the queue from the test thread before the server or any request starts threads of
    // their own.
    platform::MainQueue::main();
    auto& http = server_.http();
    http.Get("/json", [](const httplib::Request&, httplib::Response& res) {
      // A mixed-case type with a charset parameter: the first test expects the MIME type to come
      // out as "application/json".
      res.set_content(R"({"city":"北京"})", "Application/JSON; charset=utf-8");
    });
    http.Get("/status", [](const httplib::Request& req, httplib::Response& res) {
      res.status = std::stoi(req.get_param_value("code"));
      res.set_content("{}", "application/json");
    });
    http.Get("/typed", [](const httplib::Request& req, httplib::Response& res) {
      // Replies with whatever body and Content-Type the query names.
      res.set_content(req.get_param_value("body"), req.get_param_value("type").c_str());
    });
    http.Get("/cut", [](const httplib::Request&, httplib::Response& res) {
      // Writing part of a body and then returning false ends the reply before it is complete.
      res.set_chunked_content_provider("application/json", [](size_t, httplib::DataSink& sink) {
        sink.write("{\"a\":", 5);
        return false;  // drops the connection mid-reply
      });
    });
    http.Get("/redirect",
             [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/json"); });
    http.Get("/sized", [](const httplib::Request& req, httplib::Response& res) {
      const auto size = std::stoul(req.get_param_value("size"));
      if (req.get_param_value("chunked") == "1") {
        res.set_chunked_content_provider("application/json",
                                         [size](size_t, httplib::DataSink& sink) {
                                           const std::string chunk(size, ' ');
                                           sink.write(chunk.data(), chunk.size());
                                           sink.write("{}", 2);
                                           sink.done();
                                           return true;
                                         });
      } else {
        // The body is `size` spaces plus "{}", size + 2 bytes, still valid JSON: size 998 gives
        // 1000 bytes.
        res.set_content(std::string(size, ' ') + "{}", "application/json");
      }
    });
    server_.start();
  }

  LoopbackServer server_;
};

}  // namespace

TEST_F(HTTPSessionManagerTest, CallsSuccessOnceOnTheMainThreadWithTheDecodedReply) {
  HTTPSessionManager manager;
  const auto done = get(manager, server_.url("/json"));
  EXPECT_EQ(done.calls, 1);
  EXPECT_TRUE(done.onMainThread);
  EXPECT_FALSE(done.error);
  EXPECT_EQ(done.object, (json{{"city", "北京"}}));
  ASSERT_TRUE(done.task && done.task->response());
  EXPECT_EQ(done.task->originalURL(), server_.url("/json"));
  EXPECT_EQ(done.task->response()->statusCode, 200);
  EXPECT_EQ(done.task->response()->MIMEType, "application/json");
}

struct ReplyCase {
  std::string target;
  std::int64_t errorCode;  // 0: success expected
};

TEST_F(HTTPSessionManagerTest, EndsInFailureForBadStatusTypeOrBody) {
  HTTPSessionManager manager;
  // Adds text/html and text/plain to the accepted types so those replies reach the JSON parser.
  manager.responseSerializer.acceptableContentTypes = {"text/html", "text/plain",
                                                       "application/json"};
  // 404 and 503 are bad server responses. text/json is not accepted, so it cannot be decoded, and
  // a text/plain body that is not JSON is invalid JSON. A cut reply is a lost connection.
  // text/html with "{}" succeeds, and the redirect is followed to /json.
  const ReplyCase cases[] = {
      {"/status?code=404", HTTPError::kBadServerResponse},
      {"/status?code=503", HTTPError::kBadServerResponse},
      {"/typed?type=text/json&body=%7B%7D", HTTPError::kCannotDecodeContentData},
      {"/typed?type=text/plain&body=not%20json", HTTPError::kInvalidJSON},
      {"/cut", HTTPError::kNetworkConnectionLost},
      {"/typed?type=text/html&body=%7B%7D", 0},
      {"/redirect", 0},
  };
  for (const auto& c : cases) {
    const auto done = get(manager, server_.url(c.target));
    EXPECT_EQ(done.calls, 1) << c.target;
    EXPECT_TRUE(done.onMainThread) << c.target;
    EXPECT_EQ(done.error ? done.error->code : 0, c.errorCode) << c.target;
  }
}

TEST_F(HTTPSessionManagerTest, RequestCompletesAfterItsManagerIsGone) {
  // The request must finish even though the caller's last reference to its manager is dropped
  // before the reply arrives.
  auto manager = HTTPSessionManager::manager();
  bool succeeded = false;
  manager->GET(
      server_.url("/json"), [&](const auto&, const auto&) { succeeded = true; }, nullptr);
  manager.reset();
  EXPECT_TRUE(platform::MainQueue::main().runUntil([&] { return succeeded; }));
}

namespace {

// Notes on which thread the last copy of the callbacks went.
class ReleaseProbe {
 public:
  enum class Thread { NotYet, Main, Other };
  explicit ReleaseProbe(std::shared_ptr<std::atomic<Thread>> releasedOn)
      : releasedOn_(std::move(releasedOn)) {}
  ~ReleaseProbe() {
    *releasedOn_ = platform::MainQueue::main().isMainThread() ? Thread::Main : Thread::Other;
  }

 private:
  std::shared_ptr<std::atomic<Thread>> releasedOn_;
};

}  // namespace

TEST_F(HTTPSessionManagerTest, CallbacksAreReleasedOnTheMainThreadWhicheverRan) {
  for (const char* target : {"/json", "/status?code=404"}) {
    auto releasedOn =
        std::make_shared<std::atomic<ReleaseProbe::Thread>>(ReleaseProbe::Thread::NotYet);
    auto probe = std::make_shared<ReleaseProbe>(releasedOn);
    // A temporary manager, destroyed at the end of this statement while the request is still
    // running.
    HTTPSessionManager().GET(
        server_.url(target), [probe](const auto&, const auto&) {},
        [probe](const auto&, const auto&) {});
    // From here on, only the callbacks' copies keep the probe alive, so its destructor shows where
    // they were released.
    probe.reset();
    EXPECT_TRUE(platform::MainQueue::main().runUntil([&] {
      return *releasedOn != ReleaseProbe::Thread::NotYet;
    })) << target;
    EXPECT_EQ(*releasedOn, ReleaseProbe::Thread::Main) << target;
  }
}

TEST_F(HTTPSessionManagerTest, BodyPastTheCapFailsWhetherOrNotItsLengthIsKnown) {
  HTTPSessionConfiguration configuration;
  configuration.maximumBodySize = 1000;
  HTTPSessionManager manager(configuration);
  // With a limit of 1000: size 998 gives exactly 1000 bytes and is accepted, while 999 gives 1001
  // and fails, with a Content-Length or chunked. A body of 5,000,000 streamed bytes must fail the
  // same way.
  const ReplyCase cases[] = {
      {"/sized?size=998&chunked=0", 0},
      {"/sized?size=998&chunked=1", 0},
      {"/sized?size=999&chunked=0", HTTPError::kDataLengthExceedsMaximum},
      {"/sized?size=999&chunked=1", HTTPError::kDataLengthExceedsMaximum},
      {"/sized?size=5000000&chunked=1", HTTPError::kDataLengthExceedsMaximum},
  };
  for (const auto& c : cases) {
    const auto done = get(manager, server_.url(c.target));
    EXPECT_EQ(done.error ? done.error->code : 0, c.errorCode) << c.target;
  }
}

TEST(HTTPSessionManagerTransportTest, SilentServerTimesOutWithoutHoldingTheMainThread) {
  IdleSocket silent(IdleSocket::Mode::Listening);
  HTTPSessionConfiguration configuration;
  configuration.timeoutInterval = 300ms;
  HTTPSessionManager manager(configuration);
  const auto started = std::chrono::steady_clock::now();
  const auto done = get(manager, "http://" + silent.host() + "/json");
  ASSERT_TRUE(done.error);
  EXPECT_EQ(done.error->code, HTTPError::kTimedOut);
  // The 5 s bound shows that the 300 ms timeout, not some longer wait, ended the request.
  EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
}

TEST(HTTPSessionManagerTransportTest, RefusedConnectionAndBadURLFail) {
  IdleSocket refusing(IdleSocket::Mode::Refusing);
  HTTPSessionManager manager;
  const ReplyCase cases[] = {
      {"http://" + refusing.host() + "/json", HTTPError::kCannotConnectToHost},
      {"file:///etc/hostname", HTTPError::kBadURL},
      {"ftp://127.0.0.1/", HTTPError::kBadURL},
      {"http://127.0.0.1:99999/", HTTPError::kBadURL},
      {"http://[::1/", HTTPError::kBadURL},
      {"", HTTPError::kBadURL},
      {std::string("http://127.0.0.1/\0x", 19), HTTPError::kBadURL},
  };
  for (const auto& c : cases) {
    const auto done = get(manager, c.target);
    EXPECT_EQ(done.calls, 1) << c.target;
    EXPECT_EQ(done.error ? done.error->code : 0, c.errorCode) << c.target;
  }
}

TEST(HTTPSessionManagerTransportTest, NewManagersTakeTheReplacedDefaultConfiguration) {
  HTTPSessionConfiguration shortened;
  shortened.timeoutInterval = 250ms;
  {
    // Managers created while this scope lasts take the replaced configuration; once it ends, new
    // ones get the default timeout back.
    ScopedHTTPSessionConfiguration scoped(shortened);
    EXPECT_EQ(HTTPSessionManager::manager()->configuration().timeoutInterval, 250ms);
  }
  EXPECT_EQ(HTTPSessionManager::manager()->configuration().timeoutInterval,
            HTTPSessionConfiguration{}.timeoutInterval);
}

TEST(HTTPSessionManagerTransportTest, ExitingWithARequestInFlightEndsCleanly) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Exits while a request to a silent server is still open and its callbacks still hold `owner`.
  // Exit code 0 shows that tearing everything down at exit did not crash.
  EXPECT_EXIT(
      {
        IdleSocket silent(IdleSocket::Mode::Listening);
        auto owner = std::make_shared<int>(0);
        HTTPSessionManager::manager()->GET(
            "http://" + silent.host() + "/", [owner](const auto&, const auto&) {},
            [owner](const auto&, const auto&) {});
        platform::MainQueue::main().runPending();
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
}

struct HostileCase {
  const char* what;
  std::string reply;
};

// One request to a server that sends `reply`: it must fail once, with `code`.
void expectFault(HTTPSessionManager& manager, const std::string& reply, std::int64_t code) {
  // Sends `reply` as raw bytes, whatever they are, to the one request it receives.
  RawReplyServer server(reply);
  const auto done = get(manager, server.url());
  ASSERT_EQ(done.calls, 1);
  ASSERT_TRUE(done.error);
  EXPECT_EQ(done.error->code, code) << done.error->localizedDescription;
  EXPECT_FALSE(done.error->localizedDescription.empty());
}

// Each filler line is 113 bytes plus the digits of `i`. 2,100 lines come to about 244,600 bytes,
// under 262,144 (256 KiB), and 2,300 lines to about 268,000, over it.
std::string headWithHeaders(int count, std::size_t valueLength) {
  std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
  for (int i = 0; i < count; ++i) {
    head += "X-Filler-" + std::to_string(i) + ": " + std::string(valueLength, 'v') + "\r\n";
  }
  return head + "Content-Length: 2\r\n\r\n{}";
}

// Replies that are not HTTP, or not HTTP a client can take, are the server's
// fault, not the URL's nor the connection's.
TEST(HTTPSessionManagerTransportTest, BrokenRepliesAreBadServerResponses) {
  // Each reply is unusable in a different way: no status line, bytes that are not text, a bare
  // body, an unknown HTTP version, a header line with no colon, a non-numeric length, a head that
  // is too long in one line or in total, and a redirect to another scheme.
  const HostileCase cases[] = {
      {"garbage", "hello there\r\n\r\n"},
      {"bytes that are no text", std::string("\x00\x01\xfe\xff\r\n\r\n", 8)},
      {"an HTTP/0.9 reply: a body without a head", R"({"city":"北京"})"},
      {"an unknown version", "HTTP/7.5 200 OK\r\nContent-Length: 2\r\n\r\n{}"},
      {"a header line without a colon",
       "HTTP/1.1 200 OK\r\nNo colon here\r\nContent-Length: 2\r\n\r\n{}"},
      {"a length that is no number", "HTTP/1.1 200 OK\r\nContent-Length: two\r\n\r\n{}"},
      {"one header line of 200 KB", headWithHeaders(1, 200'000)},
      {"a head of 400 KB in short lines", headWithHeaders(4'000, 100)},
      {"a head just past the cap of 256 KB", headWithHeaders(2'300, 100)},
      {"a redirect to another scheme",
       "HTTP/1.1 302 Found\r\nLocation: ftp://127.0.0.1/\r\nContent-Length: 0\r\n\r\n"},
  };
  HTTPSessionManager manager;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    expectFault(manager, c.reply, HTTPError::kBadServerResponse);
  }
}

TEST(HTTPSessionManagerTransportTest, AHeadUnderTheCapIsTaken) {
  RawReplyServer server(headWithHeaders(2'100, 100));  // about 250 KB
  HTTPSessionManager manager;
  const auto done = get(manager, server.url());
  EXPECT_FALSE(done.error) << done.error->localizedDescription;
  EXPECT_EQ(done.object, json::object());
}

struct FaultCase {
  const char* what;
  std::string reply;
  std::int64_t code;
};

// Faults of the connection or of the reply's encoding, each as a real server
// on this machine makes it.
TEST(HTTPSessionManagerTransportTest, ConnectionAndEncodingFaultsGiveTheirOwnCodes) {
  // A close with no reply and a body shorter than its Content-Length are lost connections. A
  // redirect to itself loops until the redirect limit, and a body that claims gzip but is not is
  // raw data that cannot be decoded.
  const FaultCase cases[] = {
      {"a connection closed without a reply", "", HTTPError::kNetworkConnectionLost},
      {"a body shorter than its length",
       "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100\r\n\r\n{}",
       HTTPError::kNetworkConnectionLost},
      {"a redirect to itself", "HTTP/1.1 302 Found\r\nLocation: /\r\nContent-Length: 0\r\n\r\n",
       HTTPError::kTooManyRedirects},
      {"gzip that is not",
       "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Encoding: gzip\r\n"
       "Content-Length: 8\r\n\r\nnot gzip",
       HTTPError::kCannotDecodeRawData},
  };
  HTTPSessionManager manager;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    expectFault(manager, c.reply, c.code);
  }
}

TEST_F(HTTPSessionManagerTest, HttpsToAServerWithoutTlsFailsTheHandshake) {
  HTTPSessionManager manager;
  // The loopback server speaks plain HTTP, so the TLS handshake cannot succeed.
  const auto done = get(manager, "https://" + server_.host() + "/json");
  ASSERT_TRUE(done.error);
  EXPECT_EQ(done.error->code, HTTPError::kSecureConnectionFailed);
}

// What no server here can cause still ends as a failure of its own kind:
// never a success, never a code a service or an HTTP status could also be.
TEST(CurlWorkerTest, EveryTransportFaultIsANegativeCodeWithLibcurlsMessage) {
  // Walks every libcurl code from CURLE_UNSUPPORTED_PROTOCOL up to, but not including, CURL_LAST.
  // Each must give a code below zero, the given detail as its message, and status 0.
  for (int curlCode = CURLE_UNSUPPORTED_PROTOCOL; curlCode < CURL_LAST; ++curlCode) {
    const auto error = platform::transportError(curlCode, {}, "detail");
    EXPECT_LT(error.code, 0) << curl_easy_strerror(static_cast<CURLcode>(curlCode));
    EXPECT_EQ(error.localizedDescription, "detail");
    EXPECT_EQ(error.statusCode, 0);
  }
  // A name that does not resolve is told apart from a host that refuses.
  EXPECT_EQ(platform::transportError(CURLE_COULDNT_RESOLVE_HOST, {}, "").code,
            HTTPError::kCannotFindHost);
}
