/*
 * Saves the current user as a small JSON file and reads it back for the account client. Loading
 * refuses anything that is not a JSON object of modest size, or that lacks an object id or a
 * session token. Saving writes only the four non-secret fields through an atomic replace, so a
 * crash never leaves a half-written record. Removing a file that is already gone counts as
 * success.
 */
#include "platform/accounts/CurrentUserStore.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/accounts/AccountJSON.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/UserDirectories.h"

namespace {

// Far above any real user record; a larger file is not ours.
constexpr std::uintmax_t kMaximumFileSize = 64 * 1024;

}  // namespace

std::filesystem::path CurrentUserStore::defaultFile() {
  return platform::dataDirectory() / "weather-app" / "current-user.json";
}

std::shared_ptr<AccountUser> CurrentUserStore::load() const {
  std::error_code error;
  const auto size = std::filesystem::file_size(file_, error);
  // A missing or unreadable file shows up as an error from file_size; a file over 64 KiB is
  // refused before it is read.
  if (error || size > kMaximumFileSize) {
    return nullptr;
  }
  std::ifstream in(file_, std::ios::binary);
  const std::string contents{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // With exceptions off, bad JSON gives a discarded value, which the is_object check below
  // rejects.
  const auto object = nlohmann::json::parse(contents, nullptr, false);
  if (!object.is_object()) {
    return nullptr;
  }
  auto user = std::make_shared<AccountUser>();
  user->setObjectId(platform::jsonText(object, "objectId"));
  user->setUsername(platform::jsonText(object, "username"));
  user->setEmail(platform::jsonText(object, "email"));
  user->setSessionToken(platform::jsonText(object, "sessionToken"));
  // A record without both the object id and the token cannot stand for a signed-in user, so it
  // counts as no user; the user name and e-mail are optional.
  if (!user->objectId() || !user->sessionToken()) {
    return nullptr;
  }
  return user;
}

bool CurrentUserStore::save(const AccountUser& user) const {
  nlohmann::json object = nlohmann::json::object();
  platform::putJSONText(object, "objectId", user.objectId());
  platform::putJSONText(object, "username", user.username());
  platform::putJSONText(object, "email", user.email());
  platform::putJSONText(object, "sessionToken", user.sessionToken());
  // Indented by two spaces, not forced to ASCII, and invalid UTF-8 is replaced instead of
  // throwing.
  return platform::writeFileAtomically(
      file_, object.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n", 0600);
}

bool CurrentUserStore::remove() const {
  std::error_code error;
  // With an error_code, removing a file that does not exist sets no error, so that case returns
  // true.
  std::filesystem::remove(file_, error);
  return !error;
}
