/*
 * Runs the account service's own request handling behind a cpp-httplib server on a loopback port,
 * on a thread of its own. The constructor builds the in-memory users, picks a plain or TLS server,
 * registers sign-up and log-in POST routes under kBasePath, binds, and then starts listening. The
 * destructor waits for the listen loop before stopping and joining. Every routed request passes
 * through answer, which records it under the mutex and then sends either the scripted reply or the
 * service's answer.
 */
#include "FakeAccountService.h"

#include <stdexcept>

namespace {

std::unique_ptr<UserDatabase> usersInMemory() {
  std::string error;
  auto users = UserDatabase::open(":memory:", error);
  // Failing to open throws, so the fake service never starts without a user store.
  if (!users) {
    throw std::runtime_error("cannot open an in-memory user database: " + error);
  }
  return users;
}

// Few rounds: the tests hash many passwords, and the cost is not under test.
constexpr int kTestIterations = 1000;

}  // namespace

FakeAccountService::FakeAccountService(Transport transport,
                                       const std::filesystem::path& certificateFolder)
    : transport_(transport),
      service_(usersInMemory(), PasswordHasher(kTestIterations), {kApplicationId, kClientKey}) {
  if (transport == Transport::Https) {
    // The certificate files are written before SSLServer is built, because it loads them by path.
    certificate_.emplace(certificateFolder);
    server_ = std::make_unique<httplib::SSLServer>(certificate_->certificateFile().c_str(),
                                                   certificate_->keyFile().c_str());
  } else {
    server_ = std::make_unique<httplib::Server>();
  }
  if (!server_->is_valid()) {
    throw std::runtime_error("cannot set up the fake account service");
  }
  server_->set_tcp_nodelay(true);
  // An idle keep-alive connection would hold stop() until it times out.
  server_->set_keep_alive_max_count(1);
  server_->set_payload_max_length(kMaximumAccountRequestBody);
  for (const auto endpoint : {AccountEndpoint::SignUp, AccountEndpoint::LogIn}) {
    server_->Post(accountRoutePattern(kBasePath, endpoint),
                  [this, endpoint](const httplib::Request& request, httplib::Response& response) {
                    answer(endpoint, request, response);
                  });
  }
  // Binding happens before the thread starts, so port_ and baseURL are known as soon as the
  // constructor returns.
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) {
    throw std::runtime_error("cannot bind a loopback port");
  }
  thread_ = std::thread([this] {
    server_->listen_after_bind();
    // This flag is set when listen returns, even if it fails early, so the destructor's wait still
    // ends when the loop never ran.
    listenReturned_ = true;
  });
}

FakeAccountService::~FakeAccountService() {
  // stop() only takes effect once the listen loop runs; it starts promptly.
  while (!server_->is_running() && !listenReturned_) {
    std::this_thread::yield();
  }
  server_->stop();
  thread_.join();
}

std::string FakeAccountService::baseURL() const {
  const char* scheme = transport_ == Transport::Https ? "https" : "http";
  return std::string(scheme) + "://127.0.0.1:" + std::to_string(port_) + kBasePath;
}

std::filesystem::path FakeAccountService::certificateFile() const {
  return certificate_ ? certificate_->certificateFile() : std::filesystem::path();
}

std::vector<FakeAccountService::Seen> FakeAccountService::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void FakeAccountService::script(std::optional<Scripted> reply) {
  std::lock_guard lock(mutex_);
  scripted_ = std::move(reply);
}

void FakeAccountService::scriptRefusal(long code, const std::string& message, int status) {
  script(Scripted{status, nlohmann::json{{"code", code}, {"error", message}}.dump()});
}

void FakeAccountService::answer(AccountEndpoint endpoint, const httplib::Request& request,
                                httplib::Response& response) {
  std::optional<Scripted> scripted;
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(
        {request.method, request.path, request.target, request.headers, request.body});
    // The reply is copied under the lock and used outside it, so script may change it while this
    // request is being answered.
    scripted = scripted_;
  }
  if (scripted) {
    response.status = scripted->status;
    response.set_content(scripted->body, scripted->contentType.c_str());
    return;
  }
  answerAccountRequest(service_, endpoint, request, response);
}
