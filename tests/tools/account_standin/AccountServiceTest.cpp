/*
 * Exercises AccountService's sign-up and log-in answers against tables of JSON bodies, each paired
 * with the status and refusal code expected. The fixture builds a fresh service per test over an
 * in-memory user database, a 1000-iteration PasswordHasher and the same application id and key
 * that request() sends, and its helpers serialize a body and pass it to the service. Separate
 * tests cover refused credentials and non-object bodies, SQL-like text, the email check on its
 * own, and a database file that outlives the service, keeps mode 0600 and never holds the
 * password.
 */
#include "AccountService.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "TempDir.h"

using nlohmann::json;

namespace {

constexpr const char* kAppId = "abcdefghijklmnopqrstuvwx-12345678";
constexpr const char* kKey = "ABCDEFGHIJKLMNOPQRSTUVWX";

// Uses EXPECT rather than ASSERT because gtest's fatal assertions need a void function; a failed
// open is reported with its error text and a null pointer is still returned.
std::unique_ptr<UserDatabase> openUsers(const std::string& path) {
  std::string error;
  auto users = UserDatabase::open(path, error);
  EXPECT_TRUE(users) << error;
  return users;
}

// Carries the fixture's own application id and key, so only the body decides the reply.
AccountService::Request request(const std::string& body) {
  return {kAppId, kKey, body};
}

struct ReplyCase {
  json body;
  int status;
  long code;  // 0: no refusal expected
};

class AccountServiceTest : public testing::Test {
 protected:
  // The serialized text is kept in body_ until the next call, and the request is built from that
  // member.
  AccountService::Reply signUp(const json& body) {
    body_ = body.dump();
    return service.signUp(request(body_));
  }
  AccountService::Reply logIn(const json& body) {
    body_ = body.dump();
    return service.logIn(request(body_));
  }

  // SCOPED_TRACE tags every failure below with the body that caused it. A refusal must carry the
  // expected code and a string error; a success must carry no code and both a string sessionToken
  // and a string objectId.
  static void expectReply(const AccountService::Reply& reply, const ReplyCase& c) {
    SCOPED_TRACE(c.body.dump());
    EXPECT_EQ(reply.status, c.status);
    if (c.code != 0) {
      EXPECT_EQ(reply.body.value("code", 0L), c.code);
      EXPECT_TRUE(reply.body.value("error", json()).is_string());
    } else {
      EXPECT_FALSE(reply.body.contains("code"));
      EXPECT_TRUE(reply.body.value("sessionToken", json()).is_string());
      EXPECT_TRUE(reply.body.value("objectId", json()).is_string());
    }
  }

  // ":memory:" is SQLite's name for a database held in memory, so each test starts with no users.
  // The hasher runs 1000 iterations.
  AccountService service{openUsers(":memory:"), PasswordHasher(1000), {kAppId, kKey}};

 private:
  std::string body_;
};

}  // namespace

TEST_F(AccountServiceTest, SignUpAnswersAsTheHostedServiceDoes) {
  const ReplyCase cases[] = {
      {{{"username", "li"}, {"password", "pw"}, {"email", "li@example.com"}}, 201, 0},
      {{{"username", "wang"}, {"password", "pw"}}, 201, 0},
      {{{"username", "zhao"}, {"password", "pw"}, {"email", ""}}, 201, 0},
      {{{"username", "qian"}, {"password", "pw"}, {"email", nullptr}}, 201, 0},
      {{{"password", "pw"}}, 400, 217},
      {{{"username", ""}, {"password", "pw"}}, 400, 217},
      {{{"username", " \t"}, {"password", "pw"}}, 400, 217},
      {{{"username", 12}, {"password", "pw"}}, 400, 217},
      {{{"username", "sun"}}, 400, 218},
      {{{"username", "sun"}, {"password", "  "}}, 400, 218},
      {{{"username", ""}, {"password", ""}, {"email", "bad"}}, 400, 217},
      {{{"username", "sun"}, {"password", "pw"}, {"email", "sun"}}, 400, 125},
      {{{"username", "sun"}, {"password", "pw"}, {"email", 5}}, 400, 125},
      {{{"username", "li"}, {"password", "pw2"}, {"email", "other@example.com"}}, 400, 202},
      {{{"username", "sun"}, {"password", "pw"}, {"email", "LI@example.COM"}}, 400, 203},
      {{{"username", "li"}, {"password", "pw"}, {"email", "LI@example.COM"}}, 400, 202},
  };
  for (const auto& c : cases) {
    expectReply(signUp(c.body), c);
  }
}

TEST_F(AccountServiceTest, LogInAnswersAsTheHostedServiceDoes) {
  // ASSERT, because every case below needs this user to exist.
  ASSERT_EQ(signUp({{"username", "li"}, {"password", "right"}}).status, 201);
  // A password with one added trailing space gets 210 just like a wrong one, so passwords are
  // compared untrimmed. "Li" gets 211 just like an unknown name, so usernames match
  // case-sensitively. Blank fields are refused with 217 or 218 before any lookup.
  const ReplyCase cases[] = {
      {{{"username", "li"}, {"password", "right"}}, 200, 0},
      {{{"username", "li"}, {"password", "wrong"}}, 400, 210},
      {{{"username", "li"}, {"password", "right "}}, 400, 210},
      {{{"username", "Li"}, {"password", "right"}}, 400, 211},
      {{{"username", "nobody"}, {"password", "right"}}, 400, 211},
      {{{"username", ""}, {"password", "right"}}, 400, 217},
      {{{"username", "li"}, {"password", ""}}, 400, 218},
  };
  for (const auto& c : cases) {
    expectReply(logIn(c.body), c);
  }
}

// One user, three sessions: the sign-up and both log-ins must each get a different token while
// sharing one objectId. The log-in reply echoes the stored email and never the password.
TEST_F(AccountServiceTest, EverySessionGetsItsOwnTokenForTheSameUser) {
  const auto signedUp = signUp({{"username", "li"}, {"password", "pw"}, {"email", "l@x.cn"}});
  const auto first = logIn({{"username", "li"}, {"password", "pw"}});
  const auto second = logIn({{"username", "li"}, {"password", "pw"}});
  EXPECT_EQ(first.body["objectId"], signedUp.body["objectId"]);
  EXPECT_EQ(first.body["email"], "l@x.cn");
  EXPECT_NE(first.body["sessionToken"], signedUp.body["sessionToken"]);
  EXPECT_NE(first.body["sessionToken"], second.body["sessionToken"]);
  EXPECT_FALSE(first.body.contains("password"));
}

TEST_F(AccountServiceTest, RefusesOtherCredentialsAndBodiesThatAreNotObjects) {
  const std::string body = R"({"username": "li", "password": "pw"})";
  // The four requests lack the id, lack the key, change the key's last character, and add one
  // character to the id. Each must be refused with status 401 by sign-up and with code 401 by
  // log-in.
  const AccountService::Request refused[] = {
      {std::nullopt, kKey, body},
      {kAppId, std::nullopt, body},
      {kAppId, "ABCDEFGHIJKLMNOPQRSTUVWY", body},
      {std::string(kAppId) + "x", kKey, body},
  };
  for (const auto& r : refused) {
    EXPECT_EQ(service.signUp(r).status, 401);
    EXPECT_EQ(service.logIn(r).body["code"], 401);
  }
  // Empty text, an array, a bare string, truncated JSON and null are all refused with code 107 by
  // both calls.
  for (const char* broken : {"", "[]", "\"li\"", "{", "null"}) {
    EXPECT_EQ(service.signUp(request(broken)).body["code"], 107) << broken;
    EXPECT_EQ(service.logIn(request(broken)).body["code"], 107) << broken;
  }
}

// The name must be stored as given. A later sign-up still working shows the users table survived.
// A quoted-condition name must be looked up literally, so it finds no user and gets 211.
TEST_F(AccountServiceTest, TakesTextThatLooksLikeSqlAsPlainText) {
  const std::string name = "li'); DROP TABLE users; --";
  ASSERT_EQ(signUp({{"username", name}, {"password", "pw"}}).status, 201);
  EXPECT_EQ(signUp({{"username", "wang"}, {"password", "pw"}}).status, 201);
  EXPECT_EQ(logIn({{"username", name}, {"password", "pw"}}).body["username"], name);
  EXPECT_EQ(logIn({{"username", "' OR '1'='1"}, {"password", "pw"}}).body["code"], 211);
}

struct EmailCase {
  std::string text;
  bool valid;
};

// The cases show an address needs exactly one @, a non-empty local part and a domain with at least
// one dot. Spaces anywhere, including a leading one, an empty domain label or one starting with a
// hyphen, and a trailing dot are all refused. Non-ASCII local parts and domains are accepted.
TEST(AccountServiceEmailTest, TellsAnAddressFromSomethingElse) {
  const EmailCase cases[] = {
      {"li@example.com", true},
      {"li.wang+x@mail.example.cn", true},
      {"李@例子.中国", true},
      {"li@example", false},
      {"li@", false},
      {"@example.com", false},
      {"li@@example.com", false},
      {"li@a@example.com", false},
      {"li wang@example.com", false},
      {"li@exa mple.com", false},
      {"li@.example.com", false},
      {"li@example..com", false},
      {"li@example.com.", false},
      {"li@-example.com", false},
      {" li@example.com", false},
      {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AccountService::isValidEmail(c.text), c.valid) << c.text;
  }
}

TEST(AccountServiceFileTest, KeepsUsersAcrossRestartsInAPrivateFileWithoutThePassword) {
  TempDir dir;
  const auto path = (dir / "users.sqlite").string();
  const std::string password = "a-password-that-is-never-stored";
  {
    AccountService service(openUsers(path), PasswordHasher(1000), {kAppId, kKey});
    const std::string body =
        json{{"username", "li"}, {"password", password}, {"email", "li@example.com"}}.dump();
    ASSERT_EQ(service.signUp(request(body)).status, 201);
  }
  AccountService reopened(openUsers(path), PasswordHasher(1000), {kAppId, kKey});
  const std::string body = json{{"username", "li"}, {"password", password}}.dump();
  // A successful log-in after reopening shows the user was written to the file, not just kept in
  // memory.
  EXPECT_EQ(reopened.logIn(request(body)).status, 200);

  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  // Only the permission bits are compared: owner read and write, nothing for group or others.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // Every file in the folder is searched, not just the database, so side files the database writes
  // next to it are also checked for the plain password.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string contents{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(contents.find(password), std::string::npos) << entry.path();
  }
}
