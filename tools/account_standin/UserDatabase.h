#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "PasswordHasher.h"

struct sqlite3;

// The stand-in's users in one SQLite database (a file, or ":memory:"). Every
// statement binds its values; nothing a client sends becomes SQL text. Safe
// to use from several threads.
class UserDatabase {
 public:
  struct User {
    std::string objectId;
    std::string username;
    std::optional<std::string> email;
    PasswordHash password;
    std::string createdAt;
  };
  enum class InsertResult { Inserted, UsernameTaken, EmailTaken, Failed };

  // None, with the reason in `error`, when it cannot be opened. A new file is
  // made readable by its owner only.
  static std::unique_ptr<UserDatabase> open(const std::string& path, std::string& error);
  ~UserDatabase();
  UserDatabase(const UserDatabase&) = delete;
  UserDatabase& operator=(const UserDatabase&) = delete;

  // User names are compared exactly, e-mail addresses without ASCII case.
  InsertResult insert(const User& user);
  std::optional<User> findByUsername(const std::string& username);

 private:
  explicit UserDatabase(sqlite3* db) : db_(db) {}
  bool exists(const char* sql, const std::string& value);

  std::mutex mutex_;
  sqlite3* db_;
};
