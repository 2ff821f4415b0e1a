/*
 * Builds the fake service, installs its application credentials and points the client's settings
 * at it, each held by a scoped object that undoes it.
 */
#include "AccountTestEnvironment.h"

#include "platform/foundation/MainQueue.h"

AccountTestEnvironment::AccountTestEnvironment(Options options)
    : service_(options.transport, folder_.path()),
      configuration_(FakeAccountService::kApplicationId, FakeAccountService::kClientKey) {
  platform::MainQueue::main();
  AccountServiceSettings settings;
  settings.baseURL = service_.baseURL();
  // The service's certificate becomes the CA only for HTTPS with trustCertificate set, so a test
  // can show that an untrusted server is refused.
  if (options.transport == FakeAccountService::Transport::Https && options.trustCertificate) {
    settings.caFile = service_.certificateFile().string();
  }
  settings.currentUserFile = currentUserFile();
  settings.configuration.connectTimeout = std::chrono::seconds(5);
  settings.configuration.timeoutInterval = std::chrono::seconds(10);
  replaceSettings(std::move(settings));
}

void AccountTestEnvironment::replaceSettings(AccountServiceSettings settings) {
  // Each replacement stacks a new scope, and earlier scopes stay alive until the destructor runs.
  settings_.push_back(std::make_unique<ScopedAccountServiceSettings>(std::move(settings)));
}

AccountTestEnvironment::~AccountTestEnvironment() {
  // Scopes restore in the reverse order of their making.
  while (!settings_.empty()) {
    settings_.pop_back();
  }
}
