/*
 * Tests UserAccountClient end to end against FakeAccountService, through AccountTestEnvironment.
 * Helpers start a sign-up or log-in, record the completion into a shared outcome, and drive the
 * main queue until it has run. The tests then inspect the outcomes, the service's recorded
 * requests, the current user, the files in the environment's folder and captured log messages.
 * Cases cover service refusal codes, replies the client cannot use, dead or silent servers,
 * insecure or malformed base URLs, a missing configuration, and TLS trust.
 */
#include "platform/accounts/UserAccountClient.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "AccountTestEnvironment.h"
#include "IdleSocket.h"
#include "ScopedUserAccountConfiguration.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NSLog.h"

using Transport = FakeAccountService::Transport;
using nlohmann::json;

namespace {

// calls counts completions so a test can catch a second one; onMainThread records where the last
// completion ran.
struct SignUpOutcome {
  int calls = 0;
  bool succeeded = false;
  std::optional<AccountError> error;
  bool onMainThread = true;
};

struct LogInOutcome {
  int calls = 0;
  std::shared_ptr<AccountUser> user;
  std::optional<AccountError> error;
};

// Drives the main queue until the completion ran, then once more so that a
// second call, if there were one, would be counted.
template <typename Outcome>
Outcome waitFor(const std::shared_ptr<Outcome>& outcome) {
  // A completion that already ran at this point would show the call finished before returning,
  // since the main queue has not yet been driven.
  EXPECT_EQ(outcome->calls, 0) << "completed before the call returned";
  // EXPECT rather than ASSERT, so the outcome is still returned to the caller and checked there
  // even when runUntil reports failure.
  EXPECT_TRUE(platform::MainQueue::main().runUntil([&] { return outcome->calls > 0; }));
  platform::MainQueue::main().runPending();
  return *outcome;
}

SignUpOutcome signUp(const std::shared_ptr<AccountUser>& user) {
  // The outcome is shared with the completion, so it outlives this frame if the completion runs
  // late.
  auto outcome = std::make_shared<SignUpOutcome>();
  UserAccountClient::signUpInBackground(
      user, [outcome](bool succeeded, const std::optional<AccountError>& error) {
        ++outcome->calls;
        outcome->succeeded = succeeded;
        outcome->error = error;
        outcome->onMainThread = platform::MainQueue::main().isMainThread();
      });
  return waitFor(outcome);
}

std::shared_ptr<AccountUser> newUser(const std::string& name, const std::string& password,
                                     const std::optional<std::string>& email) {
  auto user = UserAccountClient::newUser();
  user->setUsername(name);
  user->setPassword(password);
  user->setEmail(email);
  return user;
}

SignUpOutcome signUp(const std::string& name, const std::string& password,
                     const std::optional<std::string>& email = std::nullopt) {
  return signUp(newUser(name, password, email));
}

LogInOutcome logIn(const std::string& name, const std::string& password) {
  auto outcome = std::make_shared<LogInOutcome>();
  UserAccountClient::logInInBackground(name, password,
                                       [outcome](const std::shared_ptr<AccountUser>& user,
                                                 const std::optional<AccountError>& error) {
                                         ++outcome->calls;
                                         outcome->user = user;
                                         outcome->error = error;
                                       });
  return waitFor(outcome);
}

std::string contentsOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An absent error reads as 0, so tests can compare codes directly without unwrapping the optional.
std::int64_t codeOf(const std::optional<AccountError>& error) {
  return error ? error->code : 0;
}

class UserAccountClientTest : public testing::Test {
 protected:
  AccountTestEnvironment environment;
};

}  // namespace

TEST_F(UserAccountClientTest, SignUpCompletesOnceOnTheMainThreadAndMakesTheUserCurrent) {
  auto user = newUser("li", "secret-1", "li@example.com");
  const auto outcome = signUp(user);
  EXPECT_EQ(outcome.calls, 1);
  EXPECT_TRUE(outcome.succeeded);
  EXPECT_FALSE(outcome.error);
  EXPECT_TRUE(outcome.onMainThread);

  EXPECT_TRUE(user->objectId());
  EXPECT_TRUE(user->sessionToken());
  // The client clears the password once it has been sent, so the object the caller keeps no longer
  // holds it.
  EXPECT_FALSE(user->password()) << "kept after it was sent";
  const auto current = UserAccountClient::currentUser();
  ASSERT_TRUE(current);
  EXPECT_EQ(current->username(), "li");
  EXPECT_EQ(current->email(), "li@example.com");
  EXPECT_EQ(current->sessionToken(), user->sessionToken());
}

TEST_F(UserAccountClientTest, SendsTheFieldsAsTypedInAJsonBodyWithTheApplicationsCredentials) {
  // The blanks around the name and password must reach the service untrimmed, as the body check
  // below shows.
  signUp("  li  ", " pw ", "li@example.com");
  const auto requests = environment.service().requests();
  ASSERT_EQ(requests.size(), 1u);
  const auto& request = requests.front();
  EXPECT_EQ(request.method, "POST");
  // target is the raw request target including any query, so this also shows that nothing rides in
  // the URL.
  EXPECT_EQ(request.target, "/1.1/users");
  EXPECT_EQ(json::parse(request.body),
            (json{{"username", "  li  "}, {"password", " pw "}, {"email", "li@example.com"}}));
  const auto header = [&](const char* name) {
    const auto found = request.headers.find(name);
    return found == request.headers.end() ? std::string("<none>") : found->second;
  };
  EXPECT_EQ(header("X-Account-Application-Id"), FakeAccountService::kApplicationId);
  EXPECT_EQ(header("X-Account-Client-Key"), FakeAccountService::kClientKey);
  EXPECT_EQ(header("Content-Type"), "application/json");

  // The blanks belong to the name: only the name as typed logs in.
  EXPECT_FALSE(logIn("  li  ", " pw ").error);
  // The trimmed name gets 211, the same code an unknown name gets in the log-in test below.
  EXPECT_EQ(codeOf(logIn("li", " pw ").error), 211);
}

struct RefusalCase {
  std::string name;
  std::string password;
  std::optional<std::string> email;
  std::int64_t code;
};

TEST_F(UserAccountClientTest, SignUpRefusalsCarryTheServiceCodeAndLeaveTheCurrentUser) {
  ASSERT_TRUE(signUp("taken", "pw", "taken@example.com").succeeded);
  const RefusalCase cases[] = {
      {"", "pw", "a@example.com", 217},
      {"   ", "pw", "a@example.com", 217},
      {"", "", "", 217},
      {"new", "", "a@example.com", 218},
      {"new", "pw", "a@", 125},
      {"new", "pw", "a example@example.com", 125},
      {"new", "pw", "   ", 125},
      {"taken", "pw", "b@example.com", 202},
      {"new", "pw", "Taken@Example.com", 203},
  };
  for (const auto& c : cases) {
    const auto outcome = signUp(c.name, c.password, c.email);
    EXPECT_EQ(outcome.calls, 1) << c.name;
    EXPECT_FALSE(outcome.succeeded) << c.name;
    EXPECT_EQ(codeOf(outcome.error), c.code) << "'" << c.name << "' " << c.email.value_or("-");
    // After every refusal the current user is still the one from the first sign-up.
    EXPECT_EQ(UserAccountClient::currentUser()->username(), "taken");
  }
}

TEST_F(UserAccountClientTest, AnEmptyEmailSignsUpAUserWithoutAnAddress) {
  ASSERT_TRUE(signUp("li", "pw", "").succeeded);
  // value_or accepts either no address or an empty one right after sign-up; after the log-in
  // below, the address must be absent.
  EXPECT_EQ(UserAccountClient::currentUser()->email().value_or(""), "");
  // A second empty address succeeds, so "" is not checked against the uniqueness rule behind 203.
  ASSERT_TRUE(signUp("wang", "pw", "").succeeded) << "an empty address is nobody's";
  ASSERT_FALSE(logIn("li", "pw").error);
  EXPECT_FALSE(UserAccountClient::currentUser()->email());
}

TEST_F(UserAccountClientTest, LogInAnswersTheUserOrTheServiceCode) {
  ASSERT_TRUE(signUp("li", "right", "li@example.com").succeeded);
  ASSERT_TRUE(signUp("wang", "other", "wang@example.com").succeeded);

  const auto loggedIn = logIn("li", "right");
  ASSERT_FALSE(loggedIn.error);
  ASSERT_TRUE(loggedIn.user);
  EXPECT_EQ(loggedIn.user->username(), "li");
  EXPECT_EQ(loggedIn.user->email(), "li@example.com");
  EXPECT_FALSE(loggedIn.user->password());
  // Pointer equality: log-in installs as current the very object the completion received.
  EXPECT_EQ(UserAccountClient::currentUser(), loggedIn.user);

  const RefusalCase cases[] = {
      {"li", "wrong", {}, 210}, {"li", "Right", {}, 210}, {"nobody", "right", {}, 211},
      {"", "right", {}, 217},   {"li", "", {}, 218},
  };
  for (const auto& c : cases) {
    const auto outcome = logIn(c.name, c.password);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.user);
    EXPECT_EQ(codeOf(outcome.error), c.code) << c.name << "/" << c.password;
  }
  EXPECT_EQ(UserAccountClient::currentUser(), loggedIn.user) << "a refusal keeps the user";
}

TEST_F(UserAccountClientTest, TheCurrentUserSurvivesARestartInAFileOnlyItsOwnerReads) {
  ASSERT_TRUE(signUp("li", "secret-pw", "li@example.com").succeeded);
  const auto before = UserAccountClient::currentUser();

  // restartClient pushes a copy of the current settings, and the client is then expected to read
  // the user back from the file.
  environment.restartClient();
  const auto after = UserAccountClient::currentUser();
  ASSERT_TRUE(after);
  EXPECT_NE(after, before) << "read again, not the object held in memory";
  EXPECT_EQ(after->username(), "li");
  EXPECT_EQ(after->email(), "li@example.com");
  EXPECT_EQ(after->objectId(), before->objectId());
  EXPECT_EQ(after->sessionToken(), before->sessionToken());
  EXPECT_FALSE(after->password());

  struct stat info {};
  ASSERT_EQ(stat(environment.currentUserFile().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(UserAccountClientTest, ThereIsNoCurrentUserBeforeTheFirstSignUpOrLogIn) {
  EXPECT_FALSE(UserAccountClient::currentUser());
  // A refused log-in installs no user, and the restart below confirms that none was written to the
  // file either.
  EXPECT_EQ(codeOf(logIn("nobody", "pw").error), 211);
  EXPECT_FALSE(UserAccountClient::currentUser());
  environment.restartClient();
  EXPECT_FALSE(UserAccountClient::currentUser());
}

TEST_F(UserAccountClientTest, NoLogAndNoFileEverHoldsThePassword) {
  const std::string password = "pA55-w0rd-never-kept";
  // Capturing starts before the first request, so every message from the calls below is checked.
  platform::ScopedLogCapture log;
  ASSERT_TRUE(signUp("li", password, "li@example.com").succeeded);
  // This and the later calls add refused paths to the log check: a taken name, a wrong password
  // and an unknown user.
  signUp("li", password, "other@example.com");
  ASSERT_FALSE(logIn("li", password).error);
  logIn("li", password + "x");
  logIn("nobody", password);

  for (const auto& message : log.messages()) {
    EXPECT_EQ(message.find(password), std::string::npos) << message;
  }
  for (const auto& request : environment.service().requests()) {
    EXPECT_EQ(request.target.find(password), std::string::npos) << request.target;
  }
  int files = 0;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(environment.folder().path())) {
    if (entry.is_regular_file()) {
      ++files;
      EXPECT_EQ(contentsOf(entry.path()).find(password), std::string::npos) << entry.path();
    }
  }
  // The current-user file at least must exist; otherwise the file check above could pass with
  // nothing examined.
  EXPECT_GT(files, 0);
}

struct BrokenReplyCase {
  FakeAccountService::Scripted reply;
  std::int64_t code;
};

TEST_F(UserAccountClientTest, AReplyThatIsNeitherUserNorRefusalIsAnErrorOfTheClientsOwn) {
  // A 2xx body must be a JSON object holding a user, with both objectId and sessionToken, or the
  // result is kCannotParseResponse. A non-2xx body must carry an integer code, or the result is
  // kBadServerResponse. The 404 case shows the status is not the code: the body's 1 is passed
  // through unchanged.
  const BrokenReplyCase cases[] = {
      {{200, "<html>ok</html>", "text/html"}, AccountError::kCannotParseResponse},
      {{200, "[1, 2]"}, AccountError::kCannotParseResponse},
      {{201, R"({"objectId": "x"})"}, AccountError::kCannotParseResponse},
      {{201, R"({"sessionToken": "t"})"}, AccountError::kCannotParseResponse},
      {{500, "<html>down</html>", "text/html"}, AccountError::kBadServerResponse},
      {{400, R"({"code": "217", "error": "text code"})"}, AccountError::kBadServerResponse},
      {{400, R"({"code": 2.5})"}, AccountError::kBadServerResponse},
      {{404, R"({"code": 1, "error": "teapot"})"}, 1},
  };
  for (const auto& c : cases) {
    // The scripted reply stays in place for both the sign-up and the log-in of the same case,
    // until the next case replaces it.
    environment.service().script(c.reply);
    const auto signedUp = signUp("li", "pw", "li@example.com");
    EXPECT_FALSE(signedUp.succeeded) << c.reply.body;
    EXPECT_EQ(codeOf(signedUp.error), c.code) << c.reply.body;
    EXPECT_EQ(codeOf(logIn("li", "pw").error), c.code) << c.reply.body;
  }
  // No reply ever installed a user, so the client still has none.
  EXPECT_FALSE(UserAccountClient::currentUser());
}

TEST_F(UserAccountClientTest, ARedirectIsNotFollowedSoTheBodyGoesNowhereElse) {
  // The service saw exactly one request, so the 307 was not followed and is treated as a bad
  // response.
  environment.service().script(FakeAccountService::Scripted{307, "", "application/json"});
  EXPECT_EQ(codeOf(signUp("li", "pw").error), AccountError::kBadServerResponse);
  EXPECT_EQ(environment.service().requests().size(), 1u);
}

TEST_F(UserAccountClientTest, ADeadServerIsATransportErrorWithANegativeCode) {
  IdleSocket dead(IdleSocket::Mode::Refusing);
  auto settings = environment.settings();
  // The base URL now names the IdleSocket's host, and both calls are expected to end in
  // kCannotConnectToHost.
  settings.baseURL = "http://" + dead.host() + "/1.1";
  environment.replaceSettings(settings);

  const auto signedUp = signUp("li", "pw");
  EXPECT_EQ(signedUp.calls, 1);
  EXPECT_FALSE(signedUp.succeeded);
  EXPECT_EQ(codeOf(signedUp.error), HTTPError::kCannotConnectToHost);
  const auto loggedIn = logIn("li", "pw");
  EXPECT_EQ(codeOf(loggedIn.error), HTTPError::kCannotConnectToHost);
  EXPECT_FALSE(UserAccountClient::currentUser());
}

TEST_F(UserAccountClientTest, AServerThatNeverAnswersTimesOut) {
  IdleSocket hung(IdleSocket::Mode::Listening);
  auto settings = environment.settings();
  settings.baseURL = "http://" + hung.host();
  // A 300 ms timeout replaces the environment's 10 seconds, keeping the test short.
  settings.configuration.timeoutInterval = std::chrono::milliseconds(300);
  environment.replaceSettings(settings);
  EXPECT_EQ(codeOf(logIn("li", "pw").error), HTTPError::kTimedOut);
}

struct RefusedURLCase {
  std::string baseURL;
  std::int64_t code;
};

TEST_F(UserAccountClientTest, RefusesToSendAPasswordOverPlainHttpBeyondThisMachine) {
  // Plain HTTP to a host off this machine is kInsecureConnection, even for a numeric address.
  // Another scheme, user info, a query or an empty URL is kBadURL, the same inputs
  // AccountServiceURL::parse rejects.
  const RefusedURLCase cases[] = {
      {"http://192.0.2.1:8080/1.1", AccountError::kInsecureConnection},
      {"http://accounts.example.com", AccountError::kInsecureConnection},
      {"http://127.0.0.1.example.com", AccountError::kInsecureConnection},
      {"ftp://127.0.0.1/1.1", AccountError::kBadURL},
      {"https://user@accounts.example.com", AccountError::kBadURL},
      {"https://accounts.example.com/1.1?x=1", AccountError::kBadURL},
      {"", AccountError::kBadURL},
  };
  for (const auto& c : cases) {
    auto settings = environment.settings();
    settings.baseURL = c.baseURL;
    // Each case stacks another settings scope; all of them are undone when the environment goes.
    environment.replaceSettings(settings);
    EXPECT_EQ(codeOf(signUp("li", "pw").error), c.code) << c.baseURL;
    EXPECT_EQ(codeOf(logIn("li", "pw").error), c.code) << c.baseURL;
  }
}

TEST_F(UserAccountClientTest, AnUnconfiguredClientSendsNothing) {
  // While this default-made scope lives, the client reports itself unconfigured; the environment's
  // credentials return when the scope ends.
  ScopedUserAccountConfiguration unconfigured;
  EXPECT_FALSE(UserAccountClient::isConfigured());
  EXPECT_EQ(codeOf(signUp("li", "pw").error), AccountError::kNotConfigured);
  EXPECT_EQ(codeOf(logIn("li", "pw").error), AccountError::kNotConfigured);
  // kNotConfigured is decided before any request is made, so the service recorded none.
  EXPECT_TRUE(environment.service().requests().empty());
}

TEST_F(UserAccountClientTest, TheServiceRefusesOtherCredentials) {
  // An application ID the service does not know is refused, and HTTP status 401 comes back as the
  // code.
  ScopedUserAccountConfiguration other("zbcdefghijklmnopqrstuvwx-12345678",
                                       "ABCDEFGHIJKLMNOPQRSTUVWX");
  EXPECT_EQ(codeOf(signUp("li", "pw").error), 401);
}

TEST_F(UserAccountClientTest, ACompletionIsReleasedOnceItHasRun) {
  // held is moved into the completion, so the completion holds the only strong reference and watch
  // expires only when the client drops it.
  auto held = std::make_shared<int>(0);
  std::weak_ptr<int> watch = held;
  bool done = false;
  UserAccountClient::logInInBackground(
      "li", "pw", [held = std::move(held), &done](const auto&, const auto&) { done = true; });
  // The completion must stay alive until the main queue delivers it.
  EXPECT_FALSE(watch.expired()) << "released before the answer";
  ASSERT_TRUE(platform::MainQueue::main().runUntil([&] { return done; }));
  EXPECT_TRUE(watch.expired());
}

TEST(UserAccountClientTlsTest, TalksToAServerWhoseCertificateItTrusts) {
  // With trustCertificate true, the service's own certificate becomes settings.caFile, so the
  // handshake succeeds.
  AccountTestEnvironment environment({Transport::Https, true});
  ASSERT_TRUE(signUp("li", "pw", "li@example.com").succeeded);
  EXPECT_FALSE(logIn("li", "pw").error);
}

TEST(UserAccountClientTlsTest, RefusesASelfSignedServerItWasNotToldToTrust) {
  AccountTestEnvironment environment({Transport::Https, false});
  // With no caFile, the self-signed certificate fails verification, and both calls get
  // kSecureConnectionFailed.
  EXPECT_EQ(codeOf(signUp("li", "pw").error), HTTPError::kSecureConnectionFailed);
  EXPECT_EQ(codeOf(logIn("li", "pw").error), HTTPError::kSecureConnectionFailed);

  // Trusting some other certificate is no better.
  TempDir elsewhere;
  SelfSignedCertificate other(elsewhere.path());
  auto settings = environment.settings();
  // A different self-signed certificate as the CA cannot verify the service's certificate, since
  // it did not sign it.
  settings.caFile = other.certificateFile().string();
  environment.replaceSettings(settings);
  EXPECT_EQ(codeOf(logIn("li", "pw").error), HTTPError::kSecureConnectionFailed);
  EXPECT_TRUE(environment.service().requests().empty()) << "nothing got past the handshake";
}
