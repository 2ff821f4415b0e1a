// One weather query round trip (client, worker thread, JSON decoding, main
// queue, six texts) against a fake service on loopback, beside a bare libcurl
// GET of the same URL with the same request headers, made on the calling
// thread. Arg 0: the server closes every connection; arg 1: connections are
// kept alive and reused.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <atomic>
#include <memory>
#include <thread>

#include "LoopbackServer.h"
#include "ScopedWeatherServiceHost.h"
#include "platform/foundation/MainQueue.h"
#include "weather/WeatherQuery.h"
#include "weather/WeatherQueryOwner.h"

namespace {

// The fixed JSON body the fake service returns for every GET on the weather path. The round-trip
// bench expects decoding it to give six display texts per query, so changing its fields can make
// the check after that loop fail.
constexpr auto kReply =
    R"({"reason":"successed!","error_code":0,"result":{"data":{"realtime":{"city_name":"北京",)"
    R"("date":"2016-11-02","time":"09:00","moon":"十月初三","weather":{"temperature":"15",)"
    R"("humidity":"40","info":"晴"},"wind":{"direct":"东北风","power":"3级"}}}}})";
// Already percent-escaped. The owner hands it out as its city name and the bare GET passes it to
// queryURL, so both benches build their URL from the same text.
constexpr auto kCity = "%E5%8C%97%E4%BA%AC";

// Both servers are made on the first call, in either mode, and live until the process exits. Every
// run with the same arg therefore reaches the same server, and with keep-alive it can meet
// connections left open by earlier iterations.
LoopbackServer& service(bool keepAlive) {
  const auto make = [](bool reuse) {
    auto server = std::make_unique<LoopbackServer>();
    // Only the reusing server gets these limits: up to a million requests on one connection, with
    // an idle connection kept open for one second.
    if (reuse) {
      server->http().set_keep_alive_max_count(1'000'000);
      server->http().set_keep_alive_timeout(1);
    }
    server->http().Get("/onebox/weather/query",
                       [](const httplib::Request&, httplib::Response& res) {
                         res.set_content(kReply, "application/json");
                       });
    server->start();
    return server;
  };
  // These are function-local statics, so the closing server is started before the keeping one, and
  // neither is made twice.
  static auto closing = make(false);
  static auto keeping = make(true);
  return keepAlive ? *keeping : *closing;
}

// Counts setDisplayText calls and ignores both the slot and the text.
class CountingOwner : public WeatherQueryOwner {
 public:
  std::string UTFCityName() const override { return kCity; }
  bool setDisplayText(WeatherDisplaySlot, std::optional<std::string>) override {
    ++texts;
    return true;
  }
  long texts = 0;
};

// One owner serves all iterations. Each iteration starts a query and runs the main queue until
// only this function still holds the owner.
void BM_WeatherQueryRoundTrip(benchmark::State& state) {
  auto& queue = platform::MainQueue::main();
  const ScopedWeatherServiceHost host(service(state.range(0) != 0).host());
  auto owner = std::make_shared<CountingOwner>();
  for (auto _ : state) {
    WeatherQuery::loadDateFromNet(owner);
    // A use_count of 1 means the query has released its reference. If runUntil reports failure,
    // the run is marked skipped and the loop stops.
    if (!queue.runUntil([&] { return owner.use_count() == 1; })) {
      state.SkipWithError("no reply");
      break;
    }
  }
  // Checked once after the loop: 1000 iterations must have produced exactly 6000 texts.
  if (owner->texts != 6 * static_cast<long>(state.iterations())) {
    state.SkipWithError("a reply was not shown");
  }
}

// libcurl write callback: it appends size*count bytes to the std::string given as WRITEDATA and
// returns that count. Returning any other count makes libcurl fail the transfer.
size_t keepBody(char* data, size_t size, size_t count, void* body) {
  static_cast<std::string*>(body)->append(data, size * count);
  return size * count;
}

void BM_BareCurlGet(benchmark::State& state) {
  const bool keepAlive = state.range(0) != 0;
  // The URL is built once, with the host override alive only while queryURL runs. The loop uses
  // only the finished string.
  const std::string url = [&] {
    const ScopedWeatherServiceHost host(service(keepAlive).host());
    return WeatherQuery::queryURL(kCity);
  }();
  curl_global_init(CURL_GLOBAL_DEFAULT);
  // With keep-alive, one easy handle serves every iteration, so libcurl can reuse its connection.
  // Otherwise each iteration makes its own handle and frees it again.
  CURL* reused = keepAlive ? curl_easy_init() : nullptr;
  for (auto _ : state) {
    CURL* easy = reused ? reused : curl_easy_init();
    std::string body;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "weather-app");
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, keepBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    const CURLcode code = curl_easy_perform(easy);
    // The handle is freed before the result is checked, so a failing iteration does not leave it
    // behind.
    if (!reused) {
      curl_easy_cleanup(easy);
    }
    // An empty body also counts as a failure, because the fake service always answers with kReply.
    if (code != CURLE_OK || body.empty()) {
      state.SkipWithError("GET failed");
      break;
    }
  }
  if (reused) {
    curl_easy_cleanup(reused);
  }
  curl_global_cleanup();
}

// The two hand-offs every query makes and a bare GET does not: main thread
// to a worker sleeping in curl_multi_poll, and back through the main queue.
void BM_ThreadHandOffs(benchmark::State& state) {
  auto& queue = platform::MainQueue::main();
  CURLM* multi = curl_multi_init();
  std::atomic<bool> requested{false};
  std::atomic<bool> stopping{false};
  std::thread worker([&] {
    while (!stopping) {
      // No transfers are ever added, so only curl_multi_wakeup or the 1000 ms timeout end this
      // wait.
      curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
      // exchange clears the flag, so one request posts at most one empty task. A wakeup from the
      // timeout alone posts nothing.
      if (requested.exchange(false)) {
        queue.post([] {});
      }
    }
  });
  for (auto _ : state) {
    requested = true;
    curl_multi_wakeup(multi);
    std::size_t ran = 0;
    // The predicate adds up what runPending ran, so the wait ends once the worker's posted task
    // has run on this thread.
    queue.runUntil([&] { return (ran += queue.runPending()) > 0; });
  }
  // stopping is set before the wakeup so the worker sees it when its poll returns. The worker must
  // be joined before curl_multi_cleanup, because it still polls the handle.
  stopping = true;
  curl_multi_wakeup(multi);
  worker.join();
  curl_multi_cleanup(multi);
}

}  // namespace

// Wall-clock time is used because the measured work spans other threads.
BENCHMARK(BM_ThreadHandOffs)->UseRealTime();
BENCHMARK(BM_WeatherQueryRoundTrip)->Arg(0)->Arg(1)->UseRealTime();
BENCHMARK(BM_BareCurlGet)->Arg(0)->Arg(1)->UseRealTime();
