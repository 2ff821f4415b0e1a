// A local stand-in for the hosted user-account service, so that sign-up and
// log-in work on a machine with no account service configured. It speaks the
// service's protocol on a loopback address only, keeps its users in a SQLite
// file under the XDG data folder and their passwords only as PBKDF2 hashes.

#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <BuildSettings.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "AccountRoutes.h"
#include "AccountService.h"
#include "platform/accounts/AccountServiceURL.h"
#include "platform/foundation/UserDirectories.h"

namespace {

constexpr const char* kUsage =
    "usage: account_standin [--listen URL] [--database FILE]\n"
    "                       [--application-id ID] [--client-key KEY]\n"
    "       account_standin --check\n"
    "\n"
    "Serves the user-account protocol on a loopback http URL (default: the build's\n"
    "ACCOUNT_SERVICE_BASE_URL) to clients with the application ID and client key\n"
    "(default: the build's). --check answers 0 when the build's URL is one the\n"
    "stand-in serves, 1 when the build points at another service.\n";

struct Options {
  std::string listen = settings::kAccountServiceBaseUrl;
  std::filesystem::path database =
      platform::dataDirectory() / "weather-app" / "account-standin.sqlite";
  AccountService::Credentials credentials{settings::kUserAccountApplicationId,
                                          settings::kUserAccountClientKey};
  bool check = false;
};

std::optional<Options> parseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    const auto value = [&]() -> std::optional<std::string> {
      return i + 1 < argc ? std::optional<std::string>(argv[++i]) : std::nullopt;
    };
    std::optional<std::string> given;
    if (option == "--check") {
      options.check = true;
      continue;
    }
    if (option != "--listen" && option != "--database" && option != "--application-id" &&
        option != "--client-key") {
      return std::nullopt;
    }
    if (!(given = value())) {
      return std::nullopt;
    }
    if (option == "--listen") {
      options.listen = *given;
    } else if (option == "--database") {
      options.database = *given;
    } else if (option == "--application-id") {
      options.credentials.applicationId = *given;
    } else {
      options.credentials.clientKey = *given;
    }
  }
  return options;
}

// The URL the stand-in may serve: plain http on a loopback address.
std::optional<AccountServiceURL> servedURL(const std::string& text) {
  auto url = AccountServiceURL::parse(text);
  if (!url || url->isSecure() || !url->isLoopback()) {
    return std::nullopt;
  }
  return url;
}

// A loopback URL's host names 127.x.y.z, [::1] or localhost.
std::string bindAddress(const AccountServiceURL& url) {
  const auto& host = url.host();
  if (host.front() == '[') {
    return host.substr(1, host.size() - 2);
  }
  const bool numeric = host.find_first_not_of("0123456789.") == std::string::npos;
  return numeric ? host : "127.0.0.1";
}

// Stops the server on SIGINT or SIGTERM, which every thread blocks.
std::thread stopOnSignal(httplib::Server& server, sigset_t signals) {
  return std::thread([&server, signals] {
    int received = 0;
    sigwait(&signals, &received);
    server.stop();
  });
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = parseOptions(argc, argv);
  if (!options) {
    std::cerr << kUsage;
    return 2;
  }
  const auto url = servedURL(options->listen);
  if (options->check) {
    return url ? 0 : 1;
  }
  if (!url) {
    std::cerr << "account_standin: " << options->listen
              << " is not an http URL on a loopback address\n";
    return 2;
  }
  if (options->credentials.applicationId.empty() || options->credentials.clientKey.empty()) {
    std::cerr << "account_standin: needs the application ID and client key\n";
    return 2;
  }

  std::error_code ignored;
  std::filesystem::create_directories(options->database.parent_path(), ignored);
  std::string error;
  auto users = UserDatabase::open(options->database.string(), error);
  if (!users) {
    std::cerr << "account_standin: cannot open " << options->database << ": " << error << "\n";
    return 1;
  }
  AccountService service(std::move(users), PasswordHasher(), options->credentials);
  httplib::Server server;
  // cpp-httplib's default also sets SO_REUSEPORT, which would let a second
  // stand-in share the port instead of finding it taken.
  server.set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  // Replies go out whole at once instead of waiting on the client's delayed ACK.
  server.set_tcp_nodelay(true);
  installAccountRoutes(server, service, url->path());
  if (!server.bind_to_port(bindAddress(*url), url->port())) {
    std::cerr << "account_standin: cannot listen on " << options->listen
              << " (is another stand-in running?)\n";
    return 1;
  }

  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  auto stopper = stopOnSignal(server, signals);

  std::cout << "account_standin: a local stand-in for the user-account service, not the hosted "
               "service.\n"
            << "Serving " << url->urlFor("") << "; users are kept in " << options->database.string()
            << "\n"
            << std::flush;
  server.listen_after_bind();
  // Wakes the signal thread when the server stopped by itself.
  kill(getpid(), SIGTERM);
  stopper.join();
  return 0;
}
