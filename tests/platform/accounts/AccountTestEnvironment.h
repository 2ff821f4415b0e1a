#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "FakeAccountService.h"
#include "ScopedAccountServiceSettings.h"
#include "ScopedUserAccountConfiguration.h"
#include "TempDir.h"
#include "platform/accounts/AccountServiceSettings.h"
#include "platform/accounts/UserAccountClient.h"

// The user-account client pointed at a fake service on loopback, configured
// with the service's application ID and client key, keeping its current user
// in a temporary folder. Everything it replaces is restored when it goes.
class AccountTestEnvironment {
 public:
  struct Options {
    FakeAccountService::Transport transport = FakeAccountService::Transport::Http;
    // For HTTPS: make the client trust the service's certificate.
    bool trustCertificate = true;
  };

  AccountTestEnvironment() : AccountTestEnvironment(Options{}) {}
  explicit AccountTestEnvironment(Options options);
  ~AccountTestEnvironment();
  AccountTestEnvironment(const AccountTestEnvironment&) = delete;
  AccountTestEnvironment& operator=(const AccountTestEnvironment&) = delete;

  FakeAccountService& service() { return service_; }
  const TempDir& folder() const { return folder_; }
  std::filesystem::path currentUserFile() const { return folder_ / "data" / "current-user.json"; }
  // What the client uses now.
  AccountServiceSettings settings() const { return AccountServiceSettings::current(); }

  // Points the client elsewhere, keeping the rest (until the environment goes).
  void replaceSettings(AccountServiceSettings settings);
  // The client forgets what it holds in memory, as at a new launch.
  void restartClient() { replaceSettings(settings()); }

 private:
  TempDir folder_;
  FakeAccountService service_;
  ScopedUserAccountConfiguration configuration_;
  std::vector<std::unique_ptr<ScopedAccountServiceSettings>> settings_;
};
