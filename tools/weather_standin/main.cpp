// The local stand-in of the web weather service, for running the app without
// a configured service: answers GET /onebox/weather/query on 127.0.0.1 with
// sample data. Usage: weather-standin [--port-file <file>]
// Prints the port it listens on (and writes it to the file), then serves until
// SIGINT or SIGTERM.

#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include <httplib.h>

#include "StandInWeather.h"

int main(int argc, char** argv) {
  std::string portFile;
  if (argc == 3 && std::string(argv[1]) == "--port-file") {
    portFile = argv[2];
  } else if (argc != 1) {
    std::fprintf(stderr, "usage: %s [--port-file <file>]\n", argv[0]);
    return 2;
  }
  // Signals are taken by sigwait below, never by a handler mid-request.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  httplib::Server server;
  server.Get(
      "/onebox/weather/query", [](const httplib::Request& request, httplib::Response& response) {
        const auto name = request.has_param("cityname")
                              ? std::optional(request.get_param_value("cityname"))
                              : std::nullopt;
        response.set_content(StandInWeather::replyFor(name, std::chrono::system_clock::now()),
                             "application/json; charset=utf-8");
      });
  const int port = server.bind_to_any_port("127.0.0.1");
  if (port <= 0) {
    std::fprintf(stderr, "weather-standin: cannot listen on 127.0.0.1\n");
    return 1;
  }
  std::thread serving([&] { server.listen_after_bind(); });
  if (!portFile.empty()) {
    std::ofstream(portFile) << port << '\n';
  }
  std::printf("weather-standin: sample weather on 127.0.0.1:%d\n", port);
  std::fflush(stdout);

  int signal = 0;
  sigwait(&stopSignals, &signal);
  server.stop();
  serving.join();
  return 0;
}
