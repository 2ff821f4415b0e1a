/*
 * Runs sign-up and log-in against the account service and keeps track of the current user. The
 * credentials sit in a process-wide slot that request threads read, while the current user is
 * cached for the main thread. The cache is tagged with the settings generation it was read under.
 * A successful request takes the object id and token from the reply, saves the user to the store
 * and replaces the cache. currentUser reloads from the store whenever the generation has moved on.
 */
#include "platform/accounts/UserAccountClient.h"

#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/accounts/AccountJSON.h"
#include "platform/accounts/AccountRequest.h"
#include "platform/accounts/AccountServiceSettings.h"
#include "platform/accounts/CurrentUserStore.h"
#include "platform/foundation/NSLog.h"
#include "platform/foundation/ProcessSlot.h"

namespace {

// Read by request threads.
platform::ProcessSlot<std::optional<AccountCredentials>>& configuration() {
  static platform::ProcessSlot<std::optional<AccountCredentials>> slot;
  return slot;
}

std::optional<AccountCredentials> credentials() {
  // Returns a copy of the slot's value, so a later reconfiguration does not change credentials
  // that a request has already taken.
  return configuration().get();
}

// The current user as last read or set; read again from the store after the
// settings change. Main thread only.
struct CurrentUserCache {
  bool loaded = false;
  std::uint64_t generation = 0;
  std::shared_ptr<AccountUser> user;
};

CurrentUserCache& cache() {
  static CurrentUserCache shared;
  return shared;
}

void setCurrentUser(const std::shared_ptr<AccountUser>& user) {
  // The generation is read before saving, and the cache is set even when saving fails, so the user
  // stays current for this run but not for the next.
  const auto generation = AccountServiceSettings::generation();
  const CurrentUserStore store(AccountServiceSettings::current().currentUserFile);
  if (!store.save(*user)) {
    NSLog("Could not keep the current user in " + store.file().string());
  }
  cache() = CurrentUserCache{true, generation, user};
}

// The session the service handed out with a user; none when the reply lacks
// the object id or the token.
std::optional<AccountError> takeSession(const nlohmann::json& reply, AccountUser& user) {
  auto objectId = platform::jsonText(reply, "objectId");
  auto token = platform::jsonText(reply, "sessionToken");
  // Both values are required; on failure the user is left untouched and the error reads as an
  // unparsable reply.
  if (!objectId || !token) {
    return AccountError{AccountError::kCannotParseResponse,
                        "The account service's reply holds no session"};
  }
  user.setObjectId(std::move(objectId));
  user.setSessionToken(std::move(token));
  // The user name and e-mail only overwrite what the user has when the reply carries them.
  if (auto name = platform::jsonText(reply, "username")) {
    user.setUsername(std::move(name));
  }
  if (auto email = platform::jsonText(reply, "email")) {
    user.setEmail(std::move(email));
  }
  return std::nullopt;
}

}  // namespace

void UserAccountClient::setApplicationIdClientKey(const std::string& applicationId,
                                                  const std::string& clientKey) {
  configuration().set(AccountCredentials{applicationId, clientKey});
}

bool UserAccountClient::isConfigured() {
  return credentials().has_value();
}

std::string UserAccountClient::applicationId() {
  const auto current = credentials();
  // Unconfigured gives empty strings, not an error.
  return current ? current->applicationId : std::string();
}

std::string UserAccountClient::clientKey() {
  const auto current = credentials();
  return current ? current->clientKey : std::string();
}

std::optional<AccountCredentials> UserAccountClient::replaceConfiguration(
    std::optional<AccountCredentials> next) {
  // The slot's set answers the value it replaced, which tests use to restore it.
  return configuration().set(std::move(next));
}

std::shared_ptr<AccountUser> UserAccountClient::newUser() {
  return std::make_shared<AccountUser>();
}

void UserAccountClient::signUpInBackground(const std::shared_ptr<AccountUser>& user,
                                           SignUpCompletion completion) {
  // A null user is replaced by an empty new one, so the request is still sent and the completion
  // still runs.
  auto signingUp = user ? user : newUser();
  nlohmann::json body = nlohmann::json::object();
  platform::putJSONText(body, "username", signingUp->username());
  platform::putJSONText(body, "password", signingUp->password());
  platform::putJSONText(body, "email", signingUp->email());
  AccountRequest::post(
      AccountServiceSettings::current(), credentials(), "/users", body,
      [signingUp, completion = std::move(completion)](AccountRequest::Reply reply) {
        auto error = std::move(reply.error);
        if (!error) {
          error = takeSession(reply.object, *signingUp);
        }
        if (!error) {
          // The password is dropped only on success; after a failure it stays on the user, so a
          // retry can send it again.
          signingUp->setPassword(std::nullopt);
          setCurrentUser(signingUp);
        }
        if (completion) {
          completion(!error, error);
        }
      });
}

void UserAccountClient::logInInBackground(const std::string& username, const std::string& password,
                                          LogInCompletion completion) {
  const nlohmann::json body = {{"username", username}, {"password", password}};
  AccountRequest::post(AccountServiceSettings::current(), credentials(), "/login", body,
                       [username, completion = std::move(completion)](AccountRequest::Reply reply) {
                         auto error = std::move(reply.error);
                         std::shared_ptr<AccountUser> user;
                         if (!error) {
                           // A user object is made only when the request itself succeeded; it
                           // starts with the user name that was asked for, and the reply's name
                           // replaces it if present.
                           user = std::make_shared<AccountUser>();
                           user->setUsername(username);
                           error = takeSession(reply.object, *user);
                         }
                         if (error) {
                           // A reply with no session makes the user null, so the completion never
                           // gets a user together with an error.
                           user = nullptr;
                         } else {
                           setCurrentUser(user);
                         }
                         if (completion) {
                           completion(user, error);
                         }
                       });
}

std::shared_ptr<AccountUser> UserAccountClient::currentUser() {
  auto& current = cache();
  const auto generation = AccountServiceSettings::generation();
  // Reads from the store the first time, and again after the settings generation changes, e.g. a
  // new current-user file.
  if (!current.loaded || current.generation != generation) {
    const CurrentUserStore store(AccountServiceSettings::current().currentUserFile);
    current = CurrentUserCache{true, generation, store.load()};
  }
  return current.user;
}
