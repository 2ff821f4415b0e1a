/*
 * Runs HTTP transfers on one background thread with a libcurl multi handle. start() queues a
 * request under the lock and wakes the thread. run() takes the queue, turns each request into a
 * Transfer with its own easy handle, and drives them all with curl_multi_perform. finishDone then
 * calls each finished transfer's completion. Completions therefore run on the worker thread,
 * including those for requests refused before they start. The callbacks fill a Transfer's body and
 * facts, and transportError turns a libcurl code and those facts into an HTTPError.
 */
#include "platform/net/CurlWorker.h"

#include <curl/curl.h>

#include <array>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "platform/foundation/MainQueue.h"

namespace platform {

namespace {

// Passed as CURLOPT_MAXREDIRS. Past it, libcurl stops with CURLE_TOO_MANY_REDIRECTS, which is
// mapped to kTooManyRedirects below.
constexpr long kMaximumRedirects = 10;
constexpr const char* kUserAgent = "weather-app";
// What the platform's client offers; the body cap applies after decoding.
constexpr const char* kAcceptEncoding = "gzip, deflate";
// The largest reply head kept. Below libcurl's own limits, so that an
// oversized head always ends here, as a bad reply.
constexpr std::size_t kMaximumHeadSize = 256 * 1024;
// How libcurl reads CURLOPT_URL: a missing scheme is guessed, and any
// scheme parses (the protocol options refuse the others later).
constexpr unsigned int kURLFlags = CURLU_GUESS_SCHEME | CURLU_NON_SUPPORT_SCHEME;

struct URLHandle {
  // curl_url() may return null; parseURL checks for that before use.
  CURLU* handle = curl_url();
  URLHandle() = default;
  URLHandle(const URLHandle&) = delete;
  URLHandle& operator=(const URLHandle&) = delete;
  ~URLHandle() { curl_url_cleanup(handle); }
};

// Owns one transfer from add() to finishDone(). libcurl holds its address through WRITEDATA,
// HEADERDATA, PRIVATE and ERRORBUFFER, so it lives behind a unique_ptr and is never moved.
struct Transfer {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  URLHandle url;
  std::size_t maximumBodySize = 0;
  std::size_t headSize = 0;
  TransferFacts facts;
  std::string body;
  std::array<char, CURL_ERROR_SIZE> errorBuffer{};
  CurlWorker::Completion completion;

  // The destructor body runs before members are destroyed. The easy handle, which uses url through
  // CURLOPT_CURLU, is therefore cleaned up before url's handle.
  ~Transfer() {
    if (easy) {
      curl_easy_cleanup(easy);
    }
    curl_slist_free_all(headers);
  }
};

size_t writeBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t length = size * count;
  // For example, take a cap of 1000 with 900 bytes held and a 200-byte chunk. Since 1100 > 1000,
  // the flag is set and the transfer ends as kDataLengthExceedsMaximum.
  if (transfer->body.size() + length > transfer->maximumBodySize) {
    transfer->facts.bodyTooLarge = true;
    return 0;  // makes libcurl stop with a write error
  }
  transfer->body.append(data, length);
  return length;
}

// Each line of a reply's head, the status line first and a blank line last;
// a redirect or an interim reply starts a new head.
size_t readHeader(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t length = size * count;
  const std::string_view line(data, length);
  // A status line restarts the count, so the cap applies to each head separately: a 1 KB redirect
  // head does not count against the head that follows.
  if (line.starts_with("HTTP/")) {
    transfer->headSize = 0;
    transfer->facts.inReplyHead = true;
  }
  transfer->headSize += length;
  if (transfer->headSize > kMaximumHeadSize) {
    transfer->facts.headerTooLarge = true;
    return 0;  // makes libcurl stop with a write error
  }
  // The blank line ends the head. inReplyHead tells transportError whether a failure came while a
  // head was being read.
  if (line == "\r\n" || line == "\n") {
    transfer->facts.inReplyHead = false;
  }
  return length;
}

// Parses `url` into `handle` as libcurl would; true for http and https.
bool parseURL(const std::string& url, URLHandle& handle) {
  // A NUL would cut c_str() short, so the parsed URL would not be the whole text. kURLFlags lets a
  // scheme be guessed for text without one and lets any scheme parse, so the check below refuses
  // other schemes by name.
  if (handle.handle == nullptr || url.find('\0') != std::string::npos ||
      curl_url_set(handle.handle, CURLUPART_URL, url.c_str(), kURLFlags) != CURLUE_OK) {
    return false;
  }
  char* scheme = nullptr;
  if (curl_url_get(handle.handle, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK) {
    return false;
  }
  const std::string_view name(scheme);
  const bool supported = name == "http" || name == "https";
  curl_free(scheme);
  return supported;
}

HTTPError badURLError(const std::string& url) {
  return HTTPError{HTTPError::kBadURL, "Not a valid http or https URL: " + url, 0};
}

// Loopback never goes through a proxy; whatever the environment excludes
// stays excluded.
std::string noProxyList() {
  std::string list = "localhost,127.0.0.1,::1";
  for (const char* name : {"no_proxy", "NO_PROXY"}) {
    if (const char* value = std::getenv(name); value && *value) {
      // "*" only means "every host" when it stands alone.
      if (std::string_view(value) == "*") {
        return value;
      }
      list += ',';
      list += value;
      break;
    }
  }
  return list;
}

// What a request adds to a plain GET: a body, header lines, redirects off,
// its own trusted certificates.
void configureRequest(Transfer& transfer, const CurlRequest& request) {
  CURL* easy = transfer.easy;
  // The size is set first so that COPYPOSTFIELDS copies that many bytes, NULs included, rather
  // than stopping at the first NUL. Giving a body also turns the GET into a POST.
  if (request.body) {
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(request.body->size()));
    curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body->data());
  }
  for (const auto& header : request.headers) {
    transfer.headers = curl_slist_append(transfer.headers, header.c_str());
  }
  if (transfer.headers) {
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
  }
  // This runs after configure() has set FOLLOWLOCATION to 1, so the request's own choice is the
  // one that holds.
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
  if (request.caFile) {
    // With CAPATH cleared, only the given file's certificates are used for verification.
    curl_easy_setopt(easy, CURLOPT_CAINFO, request.caFile->c_str());
    curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
  }
}

void configure(Transfer& transfer, const CurlRequest& request,
               const HTTPSessionConfiguration& configuration) {
  CURL* easy = transfer.easy;
  // The parsed URL itself, so that what was checked is what is fetched.
  curl_easy_setopt(easy, CURLOPT_CURLU, transfer.url.handle);
  curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // The first request and every redirect are both limited to http and https, matching what
  // parseURL accepted.
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaximumRedirects);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                   static_cast<long>(configuration.connectTimeout.count()));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                   static_cast<long>(configuration.timeoutInterval.count()));
  // libcurl refuses a reply whose announced length exceeds the cap (CURLE_FILESIZE_EXCEEDED).
  // writeBody enforces the same cap on the decoded bytes as they arrive.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                   static_cast<curl_off_t>(configuration.maximumBodySize));
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, kAcceptEncoding);
  curl_easy_setopt(easy, CURLOPT_NOPROXY, noProxyList().c_str());
  curl_easy_setopt(easy, CURLOPT_USERAGENT, kUserAgent);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, writeBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, readHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer.data());
  curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
  configureRequest(transfer, request);
}

CurlTransferResult failed(HTTPError error) {
  CurlTransferResult result;
  result.transportError = std::move(error);
  return result;
}

CurlTransferResult resultOf(Transfer& transfer, CURLcode code) {
  if (code != CURLE_OK) {
    // libcurl's own message for this transfer is preferred; the generic text for the code is used
    // only when the buffer stayed empty.
    const char* detail =
        transfer.errorBuffer[0] != '\0' ? transfer.errorBuffer.data() : curl_easy_strerror(code);
    return failed(transportError(code, transfer.facts, detail));
  }
  CurlTransferResult result;
  // A reply with any status, 404 included, comes back as a result here, not as a transport error.
  curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &result.statusCode);
  char* contentType = nullptr;
  if (curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_TYPE, &contentType) == CURLE_OK &&
      contentType) {
    result.contentType = contentType;
  }
  result.body = std::move(transfer.body);
  return result;
}

}  // namespace

// incoming and stopping are guarded by mutex, since start() and the destructor touch them from
// other threads.
struct CurlWorker::State {
  struct Request {
    CurlRequest request;
    HTTPSessionConfiguration configuration;
    Completion completion;
  };

  std::mutex mutex;
  std::deque<Request> incoming;
  bool stopping = false;

  // Touched by the worker thread only (curl_multi_wakeup aside).
  CURLM* multi = nullptr;
  std::unordered_map<CURL*, std::unique_ptr<Transfer>> active;
  std::thread thread;

  void add(Request request);
  void finishDone();
};

CurlWorker& CurlWorker::shared() {
  // The main queue must outlive the worker, whose transfers post to it.
  MainQueue::main();
  static CurlWorker worker;
  return worker;
}

CurlWorker::CurlWorker() : state_(std::make_unique<State>()) {
  // Global init comes before the multi handle, and the thread starts last, once multi exists for
  // run() to use.
  curl_global_init(CURL_GLOBAL_DEFAULT);
  state_->multi = curl_multi_init();
  state_->thread = std::thread([this] { run(); });
}

CurlWorker::~CurlWorker() {
  {
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
  }
  // Wakes a curl_multi_poll that may be waiting up to a second, so the thread sees stopping at the
  // top of its loop.
  curl_multi_wakeup(state_->multi);
  state_->thread.join();
  // After the join, no thread touches active. Each easy handle leaves the multi handle before
  // clear() destroys its Transfer, which cleans the handle up.
  for (auto& [easy, transfer] : state_->active) {
    curl_multi_remove_handle(state_->multi, easy);
  }
  state_->active.clear();
  curl_multi_cleanup(state_->multi);
  curl_global_cleanup();
}

void CurlWorker::start(std::string url, const HTTPSessionConfiguration& configuration,
                       Completion completion) {
  CurlRequest request;
  request.url = std::move(url);
  start(std::move(request), configuration, std::move(completion));
}

void CurlWorker::start(CurlRequest request, const HTTPSessionConfiguration& configuration,
                       Completion completion) {
  {
    std::lock_guard lock(state_->mutex);
    // The configuration is copied, so the caller's copy may change after start() returns.
    state_->incoming.push_back({std::move(request), configuration, std::move(completion)});
  }
  curl_multi_wakeup(state_->multi);
}

void CurlWorker::run() {
  for (;;) {
    // Swapping the queue out keeps the lock brief. Setting up handles happens outside it, and
    // start() can keep queuing meanwhile.
    std::deque<State::Request> requests;
    {
      std::lock_guard lock(state_->mutex);
      if (state_->stopping) {
        return;
      }
      requests.swap(state_->incoming);
    }
    for (auto& request : requests) {
      state_->add(std::move(request));
    }
    int running = 0;
    // perform advances every transfer without blocking, and finishDone reaps those that ended.
    // poll then waits for socket activity, a wakeup, or at most 1000 ms.
    curl_multi_perform(state_->multi, &running);
    state_->finishDone();
    curl_multi_poll(state_->multi, nullptr, 0, 1000, nullptr);
  }
}

void CurlWorker::State::add(Request request) {
  auto transfer = std::make_unique<Transfer>();
  transfer->easy = curl_easy_init();
  transfer->maximumBodySize = request.configuration.maximumBodySize;
  transfer->completion = std::move(request.completion);
  // A request refused here never joins active. Its completion runs at once on this thread, and the
  // Transfer is freed on return.
  if (!transfer->easy) {
    transfer->completion(failed(transportError(CURLE_OUT_OF_MEMORY, {}, "out of memory")));
    return;
  }
  if (!parseURL(request.request.url, transfer->url)) {
    transfer->completion(failed(badURLError(request.request.url)));
    return;
  }
  configure(*transfer, request.request, request.configuration);
  if (const CURLMcode code = curl_multi_add_handle(multi, transfer->easy); code != CURLM_OK) {
    transfer->completion(failed(transportError(CURLE_FAILED_INIT, {}, curl_multi_strerror(code))));
    return;
  }
  CURL* easy = transfer->easy;
  active.emplace(easy, std::move(transfer));
}

void CurlWorker::State::finishDone() {
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
    if (message->msg != CURLMSG_DONE) {
      continue;
    }
    CURL* easy = message->easy_handle;
    const CURLcode code = message->data.result;
    auto found = active.find(easy);
    if (found == active.end()) {
      continue;
    }
    // The Transfer leaves active and the multi handle before its completion runs. It stays alive
    // until the end of the loop body, after the completion returns.
    std::unique_ptr<Transfer> transfer = std::move(found->second);
    active.erase(found);
    curl_multi_remove_handle(multi, easy);
    auto result = resultOf(*transfer, code);
    transfer->completion(std::move(result));
  }
}

// Uses the same parse as a transfer, so a URL accepted here is also accepted by add(), unless
// curl_url() fails there.
std::optional<HTTPError> checkURL(const std::string& url) {
  URLHandle handle;
  if (parseURL(url, handle)) {
    return std::nullopt;
  }
  return badURLError(url);
}

HTTPError transportError(int curlCode, const TransferFacts& facts, std::string_view detail) {
  // Codes not listed stay kUnknown, and the third field is always 0 here.
  std::int64_t code = HTTPError::kUnknown;
  switch (static_cast<CURLcode>(curlCode)) {
    // The URL was checked before the transfer, so these come of the reply:
    // no HTTP/1.x status line (garbage, HTTP/0.9), a malformed head, or a
    // redirect to an unusable URL.
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_WEIRD_SERVER_REPLY:
      code = HTTPError::kBadServerResponse;
      break;
    // libcurl's answer to one header line past its own limit.
    case CURLE_OUT_OF_MEMORY:
      // For example, a head line longer than libcurl accepts, with inReplyHead true, counts as a
      // bad reply; the same code outside a head stays kUnknown.
      code = facts.inReplyHead ? HTTPError::kBadServerResponse : HTTPError::kUnknown;
      break;
    case CURLE_OPERATION_TIMEDOUT:
      code = HTTPError::kTimedOut;
      break;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      code = HTTPError::kCannotFindHost;
      break;
    case CURLE_COULDNT_CONNECT:
      code = HTTPError::kCannotConnectToHost;
      break;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
      code = HTTPError::kNetworkConnectionLost;
      break;
    case CURLE_TOO_MANY_REDIRECTS:
      code = HTTPError::kTooManyRedirects;
      break;
    case CURLE_BAD_CONTENT_ENCODING:
      code = HTTPError::kCannotDecodeRawData;
      break;
    case CURLE_FILESIZE_EXCEEDED:
      code = HTTPError::kDataLengthExceedsMaximum;
      break;
    case CURLE_WRITE_ERROR:
      // A write error from writeBody or readHeader is told apart by the flag each one sets; with
      // neither flag set, it stays kUnknown.
      code = facts.bodyTooLarge     ? HTTPError::kDataLengthExceedsMaximum
             : facts.headerTooLarge ? HTTPError::kBadServerResponse
                                    : HTTPError::kUnknown;
      break;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
      code = HTTPError::kSecureConnectionFailed;
      break;
    default:
      break;
  }
  return HTTPError{code, std::string(detail), 0};
}

}  // namespace platform
