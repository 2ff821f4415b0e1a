#pragma once

#include <memory>
#include <optional>
#include <string>

// A user of the account service. A new one is not signed up yet: it has no
// object id and no session token until the service gives them. The password
// only lives here until the sign-up has been sent; the client clears it then.
class AccountUser {
 public:
  const std::optional<std::string>& objectId() const { return objectId_; }
  void setObjectId(std::optional<std::string> id) { objectId_ = std::move(id); }
  const std::optional<std::string>& username() const { return username_; }
  void setUsername(std::optional<std::string> name) { username_ = std::move(name); }
  const std::optional<std::string>& password() const { return password_; }
  void setPassword(std::optional<std::string> password) { password_ = std::move(password); }
  const std::optional<std::string>& email() const { return email_; }
  void setEmail(std::optional<std::string> email) { email_ = std::move(email); }
  const std::optional<std::string>& sessionToken() const { return sessionToken_; }
  void setSessionToken(std::optional<std::string> token) { sessionToken_ = std::move(token); }

 private:
  std::optional<std::string> objectId_;
  std::optional<std::string> username_;
  std::optional<std::string> password_;
  std::optional<std::string> email_;
  std::optional<std::string> sessionToken_;
};
