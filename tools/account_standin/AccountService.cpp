/*
 * Handles sign-up and log-in requests apart from HTTP. Both start with readFields, which checks
 * the credentials in constant time, parses the body and extracts a non-blank user name and
 * password. signUp then validates the optional e-mail address, hashes the password and draws a
 * random object ID and session token. It inserts the user through UserDatabase and maps the insert
 * result to a status. logIn looks the user up and verifies the stored hash. The session token is
 * only returned in the reply; nothing here stores it.
 */
#include "AccountService.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace {

using Reply = AccountService::Reply;

// Every refusal has the same JSON shape: {"code": code, "error": message}.
Reply refusal(int status, int code, const char* message) {
  return {status, {{"code", code}, {"error", message}}};
}

// Lower-case hexadecimal of `size` random bytes; empty when the system has none.
std::string randomHex(std::size_t size) {
  std::vector<unsigned char> bytes(size);
  // RAND_bytes returns 1 on success. An empty string is the failure signal that callers check; for
  // example randomHex(12) otherwise yields 24 characters and randomHex(32) yields 64.
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
    return {};
  }
  std::string text;
  text.reserve(size * 2);
  for (const unsigned char byte : bytes) {
    // The buffer holds two hex digits plus the terminator, e.g. byte 0x0a becomes "0a".
    std::array<char, 3> digits{};
    std::snprintf(digits.data(), digits.size(), "%02x", byte);
    text += digits.data();
  }
  return text;
}

std::string nowISO8601() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // The remainder gives the milliseconds within the current second, e.g. 5123 ms since the epoch
  // gives 123.
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  // gmtime_r fills a caller-owned struct, so concurrent requests do not share a buffer; the result
  // is UTC, hence the trailing Z.
  gmtime_r(&seconds, &utc);
  std::array<char, 64> text{};
  std::snprintf(text.data(), text.size(), "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                static_cast<int>(millis));
  return text.data();
}

bool equalInConstantTime(const std::string& a, const std::string& b) {
  // The sizes are compared first. CRYPTO_memcmp then takes the same time wherever the bytes
  // differ.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::optional<std::string> textField(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  // A key that is present with a non-string value, such as a number or null, is treated as
  // missing.
  if (found == object.end() || !found->is_string()) {
    return std::nullopt;
  }
  return found->get<std::string>();
}

nlohmann::json userObject(const UserDatabase::User& user, const std::string& sessionToken) {
  nlohmann::json object = {{"objectId", user.objectId},
                           {"username", user.username},
                           {"createdAt", user.createdAt},
                           {"sessionToken", sessionToken}};
  if (user.email) {
    object["email"] = *user.email;
  }
  return object;
}

bool isDomainLabelChar(unsigned char c) {
  // Bytes 0x80 and above are let through so UTF-8 domain names pass. The unsigned char parameter
  // keeps isalnum away from negative values.
  return std::isalnum(c) || c == '-' || c >= 0x80;
}

}  // namespace

AccountService::AccountService(std::unique_ptr<UserDatabase> users, PasswordHasher hasher,
                               Credentials expected)
    : users_(std::move(users)), hasher_(hasher), expected_(std::move(expected)) {}

bool AccountService::isBlank(std::string_view text) {
  // all_of over an empty range is true, so the empty string counts as blank.
  return std::all_of(text.begin(), text.end(),
                     [](unsigned char c) { return std::isspace(c) != 0; });
}

bool AccountService::isValidEmail(std::string_view text) {
  const auto at = text.find('@');
  if (at == 0 || at == std::string_view::npos || text.find('@', at + 1) != std::string_view::npos) {
    return false;
  }
  const auto local = text.substr(0, at);
  const auto domain = text.substr(at + 1);
  const bool localOk = std::none_of(local.begin(), local.end(),
                                    [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
  if (!localOk || domain.find('.') == std::string_view::npos) {
    return false;
  }
  std::size_t labelStart = 0;
  for (std::size_t i = 0; i <= domain.size(); ++i) {
    if (i == domain.size() || domain[i] == '.') {
      const auto label = domain.substr(labelStart, i - labelStart);
      if (label.empty() || label.front() == '-' || label.back() == '-') {
        return false;
      }
      labelStart = i + 1;
    } else if (!isDomainLabelChar(static_cast<unsigned char>(domain[i]))) {
      return false;
    }
  }
  return true;
}

std::optional<Reply> AccountService::readFields(const Request& request, Fields& fields) const {
  // Credentials are checked before the body is parsed, so a request with a wrong key gets 401 even
  // when its body is malformed.
  if (!request.applicationId || !request.clientKey ||
      !equalInConstantTime(*request.applicationId, expected_.applicationId) ||
      !equalInConstantTime(*request.clientKey, expected_.clientKey)) {
    return refusal(401, kUnauthorized, "Unauthorized.");
  }
  // With exceptions disabled, a parse error yields a discarded value, which is not an object and
  // so gets code 107; a JSON array or string body gets 107 as well.
  fields.body = nlohmann::json::parse(request.body, nullptr, false);
  if (!fields.body.is_object()) {
    return refusal(400, kInvalidJSON, "Malformed json object. A json dictionary is expected.");
  }
  auto username = textField(fields.body, "username");
  if (!username || isBlank(*username)) {
    return refusal(400, kUsernameMissing, "Invalid username, it must be a non-blank string.");
  }
  auto password = textField(fields.body, "password");
  if (!password || isBlank(*password)) {
    return refusal(400, kPasswordMissing, "Invalid password, it must be a non-blank string.");
  }
  fields.username = std::move(*username);
  fields.password = std::move(*password);
  return std::nullopt;
}

Reply AccountService::signUp(const Request& request) {
  Fields fields;
  if (auto refused = readFields(request, fields)) {
    return *refused;
  }
  const auto& body = fields.body;
  std::optional<std::string> email;
  // A missing or null "email" means no address. Otherwise it must be a string: {"email": ""}
  // creates a user with no address, while {"email": 5} is refused with 125.
  if (const auto found = body.find("email"); found != body.end() && !found->is_null()) {
    email = textField(body, "email");
    if (!email || (!email->empty() && !isValidEmail(*email))) {
      return refusal(400, kInvalidEmail, "The email address was invalid.");
    }
    if (email->empty()) {
      email.reset();
    }
  }
  // Slow on purpose, so done before the database is locked.
  auto hash = hasher_.hash(fields.password);
  // The password member stays empty here until the hash is moved in below.
  UserDatabase::User user{randomHex(12), fields.username, email, {}, nowISO8601()};
  const auto token = randomHex(32);
  // All three values depend on random bytes. If any of them is missing, the request fails with 500
  // before the database is touched.
  if (!hash || user.objectId.empty() || token.empty()) {
    return refusal(500, kInternalError, "Internal server error.");
  }
  user.password = std::move(*hash);
  // The duplicate checks happen inside insert under the database's own lock, so they do not race
  // with another sign-up.
  switch (users_->insert(user)) {
    case UserDatabase::InsertResult::Inserted:
      return {201, userObject(user, token)};
    case UserDatabase::InsertResult::UsernameTaken:
      return refusal(400, kUsernameTaken, "Username has already been taken.");
    case UserDatabase::InsertResult::EmailTaken:
      return refusal(400, kEmailTaken, "This email address has already been taken.");
    case UserDatabase::InsertResult::Failed:
      break;
  }
  // This return is reached for Failed and for any value the switch does not list.
  return refusal(500, kInternalError, "Internal server error.");
}

Reply AccountService::logIn(const Request& request) {
  Fields fields;
  if (auto refused = readFields(request, fields)) {
    return *refused;
  }
  // The user name must match exactly.
  const auto user = users_->findByUsername(fields.username);
  if (!user) {
    return refusal(400, kUserNotFound, "Could not find user.");
  }
  if (!PasswordHasher::verify(fields.password, user->password)) {
    return refusal(400, kPasswordMismatch, "The username and password mismatch.");
  }
  // Each successful log-in draws a fresh token.
  const auto token = randomHex(32);
  if (token.empty()) {
    return refusal(500, kInternalError, "Internal server error.");
  }
  return {200, userObject(*user, token)};
}
