#pragma once

#include <filesystem>
#include <memory>

#include "platform/accounts/AccountUser.h"

// Keeps the current user across launches in one JSON file that only its
// owner may read or write (mode 0600), replaced atomically. It holds the
// object id, the user name, the e-mail address and the session token; never
// the password.
class CurrentUserStore {
 public:
  explicit CurrentUserStore(std::filesystem::path file) : file_(std::move(file)) {}

  // $XDG_DATA_HOME/weather-app/current-user.json
  static std::filesystem::path defaultFile();

  const std::filesystem::path& file() const { return file_; }

  // None when there is no file or it does not hold a user.
  std::shared_ptr<AccountUser> load() const;
  bool save(const AccountUser& user) const;
  bool remove() const;

 private:
  std::filesystem::path file_;
};
