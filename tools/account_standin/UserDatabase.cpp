/*
 * Keeps users in one SQLite table. open first creates the file with mode 0600, opens it in
 * serialized (full-mutex) mode, applies the schema, which is idempotent thanks to IF NOT EXISTS,
 * and sets a busy timeout. insert and findByUsername each hold mutex_ while running prepared
 * statements with bound values through the Statement wrapper, which finalizes itself. insert
 * checks the user name and then the lower-cased e-mail key before inserting, so duplicates come
 * back as specific results.
 */
#include "UserDatabase.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

namespace {

// "email" keeps the spelling given. "email_key" is its lower-cased copy and carries the
// uniqueness. Because SQLite's UNIQUE allows repeated NULLs, any number of users may have no
// address.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS users (
  object_id TEXT PRIMARY KEY,
  username TEXT NOT NULL UNIQUE,
  email TEXT,
  email_key TEXT UNIQUE,
  password_salt BLOB NOT NULL,
  password_hash BLOB NOT NULL,
  password_iterations INTEGER NOT NULL,
  created_at TEXT NOT NULL
);
)sql";

std::string lowerAscii(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// One prepared statement, finalised when it goes out of scope.
class Statement {
 public:
  // A failed prepare leaves statement_ null, which ok() reports; sqlite3_finalize accepts null.
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr); }
  ~Statement() { sqlite3_finalize(statement_); }
  // Copying is deleted so each handle is finalized once.
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ok() const { return statement_ != nullptr; }
  void bindText(int index, const std::optional<std::string>& text) {
    if (text) {
      // SQLITE_TRANSIENT makes SQLite copy the bytes, so the bound string may be destroyed before
      // step. The explicit length keeps any embedded NUL bytes.
      sqlite3_bind_text(statement_, index, text->data(), static_cast<int>(text->size()),
                        SQLITE_TRANSIENT);
    } else {
      // A user with no e-mail address gets NULL in both "email" and "email_key".
      sqlite3_bind_null(statement_, index);
    }
  }
  void bindBlob(int index, const std::vector<unsigned char>& blob) {
    sqlite3_bind_blob(statement_, index, blob.data(), static_cast<int>(blob.size()),
                      SQLITE_TRANSIENT);
  }
  void bindInt(int index, int value) { sqlite3_bind_int(statement_, index, value); }
  int step() { return sqlite3_step(statement_); }

  std::optional<std::string> text(int column) {
    // SQL NULL comes back as a null pointer, which is mapped to nullopt. column_bytes is read
    // after column_text so it reports the text's length.
    const auto* data = sqlite3_column_text(statement_, column);
    if (data == nullptr) {
      return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(data),
                       static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
  }
  std::vector<unsigned char> blob(int column) {
    const auto* data = static_cast<const unsigned char*>(sqlite3_column_blob(statement_, column));
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement_, column));
    // A zero-length blob may come back as a null pointer, which yields an empty vector.
    return data ? std::vector<unsigned char>(data, data + size) : std::vector<unsigned char>();
  }
  int integer(int column) { return sqlite3_column_int(statement_, column); }

 private:
  sqlite3_stmt* statement_ = nullptr;
};

// SQLite makes new files with the process's umask; the users' password
// hashes are for their owner's eyes only.
bool createPrivately(const std::string& path) {
  // ":memory:" and "" name SQLite's in-memory and temporary databases, so there is no file to
  // create.
  if (path == ":memory:" || path.empty()) {
    return true;
  }
  // Without O_EXCL an existing file is opened and keeps its mode; only a new file gets 0600 (less
  // the umask).
  const int fd = ::open(path.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
  if (fd < 0) {
    return false;
  }
  ::close(fd);
  return true;
}

}  // namespace

std::unique_ptr<UserDatabase> UserDatabase::open(const std::string& path, std::string& error) {
  if (!createPrivately(path)) {
    error = "cannot create " + path;
    return nullptr;
  }
  sqlite3* db = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
  if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK ||
      sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
    // sqlite3_open_v2 can hand back a handle even when it fails, so the handle is closed. A null
    // handle means the allocation itself failed.
    error = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    return nullptr;
  }
  // A lock held by another connection, such as another process, is waited on for up to 2000 ms
  // before SQLITE_BUSY is returned.
  sqlite3_busy_timeout(db, 2000);
  return std::unique_ptr<UserDatabase>(new UserDatabase(db));
}

UserDatabase::~UserDatabase() {
  sqlite3_close(db_);
}

bool UserDatabase::exists(const char* sql, const std::string& value) {
  Statement statement(db_, sql);
  statement.bindText(1, value);
  // True only when a row comes back; a statement that does not prepare reports false.
  return statement.ok() && statement.step() == SQLITE_ROW;
}

UserDatabase::InsertResult UserDatabase::insert(const User& user) {
  // The lock spans both checks and the insert, so two sign-ups with the same name cannot both pass
  // the checks.
  std::lock_guard lock(mutex_);
  if (exists("SELECT 1 FROM users WHERE username = ?1", user.username)) {
    return InsertResult::UsernameTaken;
  }
  const auto emailKey = user.email ? std::optional(lowerAscii(*user.email)) : std::nullopt;
  if (emailKey && exists("SELECT 1 FROM users WHERE email_key = ?1", *emailKey)) {
    return InsertResult::EmailTaken;
  }
  Statement statement(db_,
                      "INSERT INTO users (object_id, username, email, email_key, password_salt, "
                      "password_hash, password_iterations, created_at) "
                      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
  if (!statement.ok()) {
    return InsertResult::Failed;
  }
  statement.bindText(1, user.objectId);
  statement.bindText(2, user.username);
  statement.bindText(3, user.email);
  statement.bindText(4, emailKey);
  statement.bindBlob(5, user.password.salt);
  statement.bindBlob(6, user.password.hash);
  statement.bindInt(7, user.password.iterations);
  statement.bindText(8, user.createdAt);
  // SQLITE_DONE means the row was written; a UNIQUE violation or any other error yields Failed.
  return statement.step() == SQLITE_DONE ? InsertResult::Inserted : InsertResult::Failed;
}

std::optional<UserDatabase::User> UserDatabase::findByUsername(const std::string& username) {
  std::lock_guard lock(mutex_);
  Statement statement(db_,
                      "SELECT object_id, username, email, password_salt, password_hash, "
                      "password_iterations, created_at FROM users WHERE username = ?1");
  statement.bindText(1, username);
  if (!statement.ok() || statement.step() != SQLITE_ROW) {
    return std::nullopt;
  }
  User user;
  // These columns are NOT NULL in the schema; value_or only guards the conversion.
  user.objectId = statement.text(0).value_or("");
  user.username = statement.text(1).value_or("");
  // A NULL address stays nullopt, so userObject leaves "email" out.
  user.email = statement.text(2);
  user.password.salt = statement.blob(3);
  user.password.hash = statement.blob(4);
  user.password.iterations = statement.integer(5);
  user.createdAt = statement.text(6).value_or("");
  return user;
}
