// What a sign-up or log-in costs. The stand-in's password hash at its default
// strength (the bulk of its answer time), and one log-in round trip through the
// client (worker thread, JSON, main queue, current-user file) against the
// stand-in's request handling on loopback with a cheap hash, so that the
// client's own share shows. The round trip includes flushing the current-user
// file to disk, which is most of it on a disk-backed /tmp.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <thread>

#include "AccountRoutes.h"
#include "AccountService.h"
#include "PasswordHasher.h"
#include "ScopedAccountServiceSettings.h"
#include "ScopedUserAccountConfiguration.h"
#include "platform/accounts/AccountServiceSettings.h"
#include "platform/accounts/UserAccountClient.h"
#include "platform/foundation/MainQueue.h"

namespace {

constexpr const char* kAppId = "abcdefghijklmnopqrstuvwx-12345678";
constexpr const char* kKey = "ABCDEFGHIJKLMNOPQRSTUVWX";

void BM_StandInPasswordHash(benchmark::State& state) {
  const PasswordHasher hasher;
  for (auto _ : state) {
    benchmark::DoNotOptimize(hasher.hash("a password of ordinary length"));
  }
}
BENCHMARK(BM_StandInPasswordHash)->Unit(benchmark::kMillisecond);

// The stand-in's request handling on an ephemeral loopback port, with one user.
class LoopbackAccounts {
 public:
  LoopbackAccounts() : service_(openUsers(), PasswordHasher(1), {kAppId, kKey}) {
    server_.set_tcp_nodelay(true);
    installAccountRoutes(server_, service_, "");
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) {
      std::this_thread::yield();
    }
    const std::string body = R"({"username":"li","password":"pw","email":"li@example.com"})";
    service_.signUp({kAppId, kKey, body});
  }
  ~LoopbackAccounts() {
    server_.stop();
    thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  static std::unique_ptr<UserDatabase> openUsers() {
    std::string error;
    auto users = UserDatabase::open(":memory:", error);
    if (!users) {
      throw std::runtime_error(error);
    }
    return users;
  }

  AccountService service_;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

void BM_LogInRoundTrip(benchmark::State& state) {
  auto& queue = platform::MainQueue::main();
  LoopbackAccounts accounts;
  char folder[] = "/tmp/accounts-bench-XXXXXX";
  if (mkdtemp(folder) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  ScopedUserAccountConfiguration configuration(kAppId, kKey);
  auto settings = AccountServiceSettings::current();
  settings.baseURL = accounts.url();
  settings.currentUserFile = std::filesystem::path(folder) / "current-user.json";
  ScopedAccountServiceSettings scoped(settings);
  for (auto _ : state) {
    bool done = false;
    UserAccountClient::logInInBackground("li", "pw",
                                         [&done](const auto&, const auto&) { done = true; });
    queue.runUntil([&] { return done; });
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LogInRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
