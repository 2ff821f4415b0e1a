/*
 * Runs the account program as a child process and checks it end to end. The child's stdout and
 * stderr go into one pipe, and HOME and XDG_DATA_HOME point at a temporary folder. The test waits
 * for the child's "Serving" line, then points the platform's UserAccountClient at the child's URL
 * and drives sign-up and log-in through the main queue. It also checks the exit codes: 1 when the
 * address is already taken, 2 for a non-loopback or https address, and 0 after SIGTERM. Finally it
 * checks the database's place and mode, and that the password appears neither in the database nor
 * in the child's output.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "IdleSocket.h"
#include "ScopedAccountServiceSettings.h"
#include "ScopedUserAccountConfiguration.h"
#include "TempDir.h"
#include "platform/accounts/AccountServiceSettings.h"
#include "platform/accounts/UserAccountClient.h"
#include "platform/foundation/MainQueue.h"

extern char** environ;

namespace {

constexpr const char* kAppId = "abcdefghijklmnopqrstuvwx-12345678";
constexpr const char* kKey = "ABCDEFGHIJKLMNOPQRSTUVWX";

// The stand-in program, started by the test and ended by its pid.
class StandIn {
 public:
  // The child gets the pipe's write end as both stdout and stderr and closes its copy of the read
  // end. The parent closes its write end after spawning, so a read returns 0 once the child has
  // exited. The child's environment holds only the two variables below.
  StandIn(const std::vector<std::string>& arguments, const std::filesystem::path& dataHome) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    // ACCOUNT_STANDIN_PROGRAM is the program's path, fixed at build time; it becomes argv[0] and
    // is also the path given to posix_spawn.
    std::vector<std::string> args{ACCOUNT_STANDIN_PROGRAM};
    args.insert(args.end(), arguments.begin(), arguments.end());
    // argv and envp point into the strings of args and variables, which stay alive until
    // posix_spawn has returned.
    std::vector<char*> argv;
    for (auto& arg : args) {
      argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> variables{"XDG_DATA_HOME=" + dataHome.string(),
                                       "HOME=" + dataHome.string()};
    std::vector<char*> envp;
    for (auto& variable : variables) {
      envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    EXPECT_EQ(posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    output_ = fds[0];
  }
  // A child that was never waited for (pid_ still positive) is killed and reaped, so no process or
  // zombie outlives the test.
  ~StandIn() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(output_);
  }

  // Reads its output until `text` shows or it ends; false after 20 seconds.
  bool waitForOutput(const std::string& text) {
    // Output accumulates in text_ across calls, so a later wait or output() still sees earlier
    // text. Each poll waits only for the time left. Timeout, a poll error, end of file and a read
    // error all return false.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (text_.find(text) == std::string::npos) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      pollfd fd{output_, POLLIN, 0};
      if (left.count() <= 0 || poll(&fd, 1, static_cast<int>(left.count())) <= 0) {
        return false;
      }
      char buffer[512];
      const auto n = read(output_, buffer, sizeof buffer);
      if (n <= 0) {
        return false;
      }
      text_.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
  }
  // Ends it with SIGTERM and answers its exit status.
  int terminate() {
    kill(pid_, SIGTERM);
    return wait();
  }
  // Blocks until the child ends and sets pid_ to -1 so the destructor will not signal it. Answers
  // the exit code, or -1 if a signal ended the child.
  int wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  const std::string& output() const { return text_; }

 private:
  pid_t pid_ = -1;
  int output_ = -1;
  std::string text_;
};

// Answers the port of a short-lived IdleSocket in Refusing mode; the probe is gone by the time the
// caller uses the port.
int freeLoopbackPort() {
  IdleSocket probe(IdleSocket::Mode::Refusing);
  return probe.port();
}

}  // namespace

// A second process with the same URL and home must exit with 1 rather than share the port. The
// client then gets the child's base URL and keeps its current-user file in the temporary home, so
// the real settings are left alone.
TEST(AccountStandInProgramTest, ServesSignUpAndLogInAndKeepsItsUsersPrivately) {
  TempDir home;
  const std::string url = "http://127.0.0.1:" + std::to_string(freeLoopbackPort()) + "/1.1";
  StandIn standIn({"--listen", url, "--application-id", kAppId, "--client-key", kKey}, home.path());
  ASSERT_TRUE(standIn.waitForOutput("Serving")) << standIn.output();
  EXPECT_NE(standIn.output().find("local stand-in"), std::string::npos) << standIn.output();
  StandIn second({"--listen", url, "--application-id", kAppId, "--client-key", kKey}, home.path());
  EXPECT_EQ(second.wait(), 1) << "the address is taken, not shared";

  platform::MainQueue::main();
  ScopedUserAccountConfiguration configuration(kAppId, kKey);
  auto settings = AccountServiceSettings::current();
  settings.baseURL = url;
  settings.currentUserFile = home / "current-user.json";
  ScopedAccountServiceSettings scoped(settings);

  const std::string password = "stand-in-password";
  auto user = UserAccountClient::newUser();
  user->setUsername("li");
  user->setPassword(password);
  user->setEmail("li@example.com");
  bool signedUp = false;
  std::optional<AccountError> signUpError;
  UserAccountClient::signUpInBackground(user, [&](bool, const std::optional<AccountError>& error) {
    signedUp = true;
    signUpError = error;
  });
  ASSERT_TRUE(
      platform::MainQueue::main().runUntil([&] { return signedUp; }, std::chrono::seconds(30)));
  ASSERT_FALSE(signUpError) << signUpError->message;

  std::optional<std::int64_t> logInCode;
  bool loggedIn = false;
  UserAccountClient::logInInBackground(
      "li", "wrong", [&](const auto&, const auto& error) { logInCode = error ? error->code : 0; });
  UserAccountClient::logInInBackground(
      "li", password, [&](const auto& answer, const auto&) { loggedIn = answer != nullptr; });
  ASSERT_TRUE(platform::MainQueue::main().runUntil([&] { return logInCode && loggedIn; },
                                                   std::chrono::seconds(30)));
  // 210 is the same refusal code AccountService gives a wrong password.
  EXPECT_EQ(logInCode, 210);
  EXPECT_EQ(standIn.terminate(), 0);

  // XDG_DATA_HOME is the temporary home, so the program's database is expected under its
  // weather-app folder there.
  const auto database = home / "weather-app" / "account-standin.sqlite";
  struct stat info {};
  ASSERT_EQ(stat(database.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  std::ifstream in(database, std::ios::binary);
  const std::string contents{std::istreambuf_iterator<char>(in), {}};
  // The email is stored as plain text, which shows the search can find text in the file; the
  // password must not be there.
  EXPECT_NE(contents.find("li@example.com"), std::string::npos);
  EXPECT_EQ(contents.find(password), std::string::npos);
  EXPECT_EQ(standIn.output().find(password), std::string::npos);
}

// A non-loopback address, an https URL and the wildcard address must each make the program exit
// with 2 on its own, without being signalled.
TEST(AccountStandInProgramTest, ListensOnLoopbackOnly) {
  TempDir home;
  for (const char* url : {"http://192.0.2.1:8080", "https://127.0.0.1:8443", "http://0.0.0.0:80"}) {
    StandIn standIn({"--listen", url, "--application-id", kAppId, "--client-key", kKey},
                    home.path());
    EXPECT_EQ(standIn.wait(), 2) << url;
  }
}
