#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "PasswordHasher.h"
#include "UserDatabase.h"

// The request handling of the user-account service, apart from HTTP: sign-up
// and log-in, answered as the hosted service answers. A refusal is a 4xx
// status with {"code": <number>, "error": <text>}:
//
//   401 unknown application ID or client key     107 body is not a JSON object
//   217 blank user name                          218 blank password
//   125 malformed e-mail address                 202 user name taken
//   203 e-mail address taken                     211 no such user
//   210 wrong password
//
// Shared by the local stand-in program and the tests' fake service.
class AccountService {
 public:
  struct Credentials {
    std::string applicationId;
    std::string clientKey;
  };
  struct Request {
    std::optional<std::string> applicationId;
    std::optional<std::string> clientKey;
    std::string_view body;
  };
  struct Reply {
    int status = 200;
    nlohmann::json body;
  };

  static constexpr int kUnauthorized = 401;
  static constexpr int kInvalidJSON = 107;
  static constexpr int kInvalidEmail = 125;
  static constexpr int kUsernameTaken = 202;
  static constexpr int kEmailTaken = 203;
  static constexpr int kPasswordMismatch = 210;
  static constexpr int kUserNotFound = 211;
  static constexpr int kUsernameMissing = 217;
  static constexpr int kPasswordMissing = 218;
  static constexpr int kInternalError = 1;

  AccountService(std::unique_ptr<UserDatabase> users, PasswordHasher hasher, Credentials expected);

  // POST /users: {"username", "password", "email"?}. 201 with the new user
  // and a session token; an empty or missing e-mail address is no address.
  Reply signUp(const Request& request);
  // POST /login: {"username", "password"}. 200 with the user and a session
  // token.
  Reply logIn(const Request& request);

  // Empty or nothing but white space.
  static bool isBlank(std::string_view text);
  static bool isValidEmail(std::string_view text);

 private:
  struct Fields {
    nlohmann::json body;
    std::string username;
    std::string password;
  };
  // The refusal every request shares, or none with `fields` filled in.
  std::optional<Reply> readFields(const Request& request, Fields& fields) const;

  std::unique_ptr<UserDatabase> users_;
  PasswordHasher hasher_;
  Credentials expected_;
};
