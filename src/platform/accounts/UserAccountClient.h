#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/accounts/AccountCredentials.h"
#include "platform/accounts/AccountError.h"
#include "platform/accounts/AccountUser.h"

// The client of the hosted user-account service. The application configures
// it once at launch with its application ID and client key; sign-up, log-in
// and the current user build on that configuration.
//
// Sign-up and log-in run in the background; each completion is called exactly
// once, on the main queue, never before the call returns, and released there.
// After a success the user is the current user, kept across launches.
// Everything but the configuration is for the main thread.
class UserAccountClient {
 public:
  // `succeeded` is true exactly when there is no error.
  using SignUpCompletion =
      std::function<void(bool succeeded, const std::optional<AccountError>& error)>;
  // The user is none exactly when there is an error.
  using LogInCompletion = std::function<void(const std::shared_ptr<AccountUser>& user,
                                             const std::optional<AccountError>& error)>;

  static void setApplicationIdClientKey(const std::string& applicationId,
                                        const std::string& clientKey);
  static bool isConfigured();
  static std::string applicationId();
  static std::string clientKey();

  // A new user object, not signed up yet.
  static std::shared_ptr<AccountUser> newUser();
  // Signs `user` up with its user name, password and e-mail address. On
  // success the user gets its object id and session token, loses its password
  // and becomes the current user.
  static void signUpInBackground(const std::shared_ptr<AccountUser>& user,
                                 SignUpCompletion completion);
  static void logInInBackground(const std::string& username, const std::string& password,
                                LogInCompletion completion);
  // The user last signed up or logged in, in this run or an earlier one; none
  // before the first.
  static std::shared_ptr<AccountUser> currentUser();

  // Sets the configuration (none: unconfigured) and answers the one before;
  // for tests, which put the earlier one back.
  static std::optional<AccountCredentials> replaceConfiguration(
      std::optional<AccountCredentials> next);
};
