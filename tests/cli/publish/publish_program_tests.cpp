#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "support/ChildProcess.h"
#include "support/ScriptedIngest.h"

namespace vellora::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const std::string program = VELLORA_BIN_DIR "/vellora-publish";

/// The program as a person at a terminal meets it.
class TerminalRun {
 public:
  explicit TerminalRun(const std::vector<std::string>& arguments) {
    std::vector<char*> words{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) words.push_back(const_cast<char*>(argument.c_str()));
    words.push_back(nullptr);
    process_ = ::forkpty(&terminal_, nullptr, nullptr, nullptr);
    if (process_ == 0) {
      ::signal(SIGINT, SIG_DFL);  // whoever runs the tests may ignore it
      ::execv(words[0], words.data());
      ::_exit(127);
    }
  }
  ~TerminalRun() {
    if (process_ > 0) ::kill(process_, SIGKILL), ::waitpid(process_, nullptr, 0);
    ::close(terminal_);
  }
  TerminalRun(const TerminalRun&) = delete;
  TerminalRun& operator=(const TerminalRun&) = delete;

  void type(const std::string& keys) {
    EXPECT_EQ(::write(terminal_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }
  /// Waits until this stands on the screen.
  bool shows(const std::string& text) {
    const auto end = Clock::now() + 10s;
    while (screen_.find(text) == std::string::npos && Clock::now() < end && readMore()) continue;
    return screen_.find(text) != std::string::npos;
  }
  bool echoes() const {
    termios state{};
    return ::tcgetattr(terminal_, &state) == 0 && (state.c_lflag & ECHO) != 0;
  }
  /// The status `waitpid` tells, once the program has ended; one that says nothing for ten seconds is killed.
  int waitForEnd() {
    while (readMore()) continue;
    int status = -1;
    siginfo_t ended{};
    for (const auto end = Clock::now() + 10s; Clock::now() < end && ended.si_pid == 0;) {
      ::waitid(P_PID, static_cast<id_t>(process_), &ended, WEXITED | WNOHANG | WNOWAIT);
      std::this_thread::yield();
    }
    if (ended.si_pid == 0) ::kill(process_, SIGKILL);
    ::waitpid(std::exchange(process_, -1), &status, 0);
    return status;
  }
  const std::string& screen() const { return screen_; }

 private:
  bool readMore() {
    pollfd event{terminal_, POLLIN, 0};
    if (::poll(&event, 1, 10000) <= 0) return false;
    char block[4096];
    const ssize_t count = ::read(terminal_, block, sizeof block);
    if (count > 0) screen_.append(block, static_cast<std::size_t>(count));
    return count > 0;
  }

  int terminal_ = -1;
  pid_t process_ = -1;
  std::string screen_;
};

TEST(PublishProgram, AsksForSecretsWithoutShowingThem) {
  TerminalRun run({"/no/such/file.mp4", "rtmp://127.0.0.1:9/live", "--user", "joe", "--key-from-stdin"});
  ASSERT_TRUE(run.shows("password: "));
  EXPECT_FALSE(run.echoes());
  run.type("my-password\n");
  ASSERT_TRUE(run.shows("stream name: "));
  run.type("my-stream-key\n");
  const int status = run.waitForEnd();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
  EXPECT_NE(run.screen().find("/no/such/file.mp4"), std::string::npos);
  EXPECT_EQ(run.screen().find("my-"), std::string::npos) << run.screen();
}

TEST(PublishProgram, CtrlCAtAQuestionLeavesTheTerminalAsItWas) {
  TerminalRun run({"/no/such/file.mp4", "rtmp://127.0.0.1:9/live", "--key-from-stdin"});
  ASSERT_TRUE(run.shows("stream name: "));
  run.type("half a key\x03");
  const int status = run.waitForEnd();
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT);
  EXPECT_TRUE(run.echoes());
}

TEST(PublishProgram, ABadFileIsSaidWithoutTouchingTheServer) {
  const ScriptedIngest ingest;
  const Finished text = runProgram({program, "/no/such/file.mp4", ingest.url("live/my-secret-key")}, {});
  EXPECT_EQ(text.exitCode, 1);
  EXPECT_EQ(text.output, "");
  EXPECT_EQ(text.errors.find("my-secret"), std::string::npos);

  const Finished json = runProgram({program, program, ingest.url("live/my-secret-key"), "--json"}, {});
  EXPECT_EQ(json.exitCode, 1);
  const auto report = nlohmann::json::parse(json.output, nullptr, false);
  ASSERT_TRUE(report.is_object()) << json.output;
  EXPECT_EQ(report["state"], "failed");
  EXPECT_EQ(report["error"]["code"], "notMedia");
  EXPECT_EQ(json.output.find("my-secret"), std::string::npos);
  EXPECT_EQ(ingest.connections(), 0);
}

TEST(PublishProgram, WrongUsageIsSaidWithoutRepeatingTheAddress) {
  for (const char* url :
       {"http://joe:hunter2@host/live/my-secret-key", "rtmp://joe:hunter2@host:70000/live/my-secret-key",
        "rtmp://joe:hunter2@/live/my-secret-key", "rtmp://host/my-secret-key"}) {
    const Finished run = runProgram({program, "/no/such/file.mp4", url}, {});
    EXPECT_EQ(run.exitCode, 2) << url;
    EXPECT_NE(run.errors, "");
    EXPECT_EQ(run.errors.find("my-secret"), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("hunter2"), std::string::npos) << run.errors;
  }
  EXPECT_EQ(runProgram({program, "/f.mp4", "rtmp://host/live", "--key-from-stdin"}, {}, "\n").exitCode, 2);
}

}  // namespace
}  // namespace vellora::test
