#include "startup/start_process.hpp"

#include "base/log.hpp"
#include "base/message_box.hpp"
#include "startup/heading.hpp"
#include "support/full_output.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// The order of the process's start-up steps, where it shows. start_process
// sets up the whole process and may end it, so each case runs it in a fresh
// process, whose standard output joins standard error for the match.

namespace {

// A box that always shows, and says so.
bool print_box(pawforge::MessageBoxKind, const char* title, const char*) {
  std::printf("box shown: %s\n", title);
  return true;
}

// A logger of the program's own, installed before start-up: it prints every
// record, whatever its target.
class PrintingLogger final : public pawforge::log::Logger {
 public:
  bool enabled(pawforge::log::Level, std::string_view) const override { return true; }
  void log(pawforge::log::Level, std::string_view target, std::string_view message) override {
    std::printf("record %.*s: %.*s\n", static_cast<int>(target.size()), target.data(), static_cast<int>(message.size()),
                message.data());
  }
  void flush() override {}
};

void print_to_standard_error() {
  std::fflush(stdout);
  dup2(STDERR_FILENO, STDOUT_FILENO);
}

pawforge::GameInfo game_info(const char* package_name) {
  pawforge::GameInfo info;
  info.package_name = package_name;
  info.display_name = "Game";
  return info;
}

class StartProcessDeathTest : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// The check comes before everything that shows: the report is the plain one,
// and nothing comes before it, not a refused logger's line, the help or the
// banner, which the program's own logger would print.
TEST_F(StartProcessDeathTest, EmptyPackageNameStopsWithThePlainReportAlone) {
  const char* const argv[] = {"game", "--help"};
  EXPECT_EXIT(
      {
        print_to_standard_error();
        pawforge::log::set_logger(std::make_unique<PrintingLogger>());
        pawforge::log::set_max_level(pawforge::log::Level::Trace);
        pawforge::start_process(game_info(""), 2, argv, &print_box);
      },
      ::testing::ExitedWithCode(1), "^fatal error at [^\n]*: Package name cannot be empty\\.\n$");
}

// The logger is in place before the banner, the first record.
TEST_F(StartProcessDeathTest, LogsTheBannerAndReturnsTheSettledChoices) {
  const char* const argv[] = {"game", "-f"};
  const std::string record = "\\[ INFO  pawforge::gameloop \\] ";
  EXPECT_EXIT(
      {
        print_to_standard_error();
        const pawforge::LaunchChoices choices = pawforge::start_process(game_info("game"), 2, argv, &print_box);
        std::printf("fullscreen: %s\n", choices.fullscreen ? "yes" : "no");
        std::fflush(stdout);
        _exit(0);
      },
      ::testing::ExitedWithCode(0),
      "^" + record + "\n" + record + pawforge::heading_line("🐶 PAWFORGE Game Engine 🐶") + "\n" + record + "\n" +
          record + "Starting SDL version [0-9]+\\.[0-9]+\\.[0-9]+\nfullscreen: yes\n$");
}

struct HelpCase {
  const char* name;
  const char* argument;
  const char* first_line;
};
void PrintTo(const HelpCase& c, std::ostream* os) { *os << c.name; }

const HelpCase HELP_CASES[] = {
    {"asked_for", "--help", "Commandline Parameters Help"},
    {"after_an_option_error", "--interpolate", "Argument to option 'interpolate' missing"},
};

class StartProcessHelpDeathTest : public ::testing::TestWithParam<HelpCase> {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// The message box is in place before the command line is read, and the
// banner waits for the command line: the help shows in the box, and it is
// all that the run shows.
TEST_P(StartProcessHelpDeathTest, ShowsInTheBoxAndAlone) {
  const char* const argv[] = {"game", GetParam().argument};
  EXPECT_EXIT(
      {
        print_to_standard_error();
        pawforge::start_process(game_info("game"), 2, argv, &print_box);
      },
      ::testing::ExitedWithCode(1),
      std::string("^") + GetParam().first_line + "\n.*global shortcuts\\.\n\nbox shown: Commandline Help\n$");
}

INSTANTIATE_TEST_SUITE_P(Cases, StartProcessHelpDeathTest, ::testing::ValuesIn(HELP_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

// What launchers and service managers may hand the process: some of its
// standard streams closed, or standard output a pipe whose reader has left,
// or one that nobody reads and that is full from the start.
enum class Output { AsGiven, ReaderGone, FullPipe };

struct StreamsCase {
  const char* name;
  std::vector<int> closed;
  Output output;
};
void PrintTo(const StreamsCase& c, std::ostream* os) { *os << c.name; }

const StreamsCase STREAMS_CASES[] = {
    {"input_closed", {STDIN_FILENO}, Output::AsGiven},
    {"output_closed", {STDOUT_FILENO}, Output::AsGiven},
    {"error_closed", {STDERR_FILENO}, Output::AsGiven},
    {"output_and_error_closed", {STDOUT_FILENO, STDERR_FILENO}, Output::AsGiven},
    {"all_three_closed", {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}, Output::AsGiven},
    {"output_a_pipe_whose_reader_has_left", {}, Output::ReaderGone},
    {"output_a_full_pipe_nobody_reads", {}, Output::FullPipe},
};

class StartProcessStreamsDeathTest : public ::testing::TestWithParam<StreamsCase> {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

using FileIdentity = std::optional<std::pair<dev_t, ino_t>>;

FileIdentity identity_of(int descriptor) {
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) {
    return std::nullopt;
  }
  return std::pair{status.st_dev, status.st_ino};
}

bool is_null_device(int descriptor) {
  struct stat open_one {};
  struct stat null_device {};
  return ::fstat(descriptor, &open_one) == 0 && ::stat("/dev/null", &null_device) == 0 &&
         S_ISCHR(open_one.st_mode) && open_one.st_rdev == null_device.st_rdev;
}

// Standard error may be closed, so the child says what went wrong through
// its exit code: 10 + the descriptor that is wrong, 20 for a file opened on
// a standard stream's number, 30 + a reopened descriptor that takes no
// write. A log line that waits is ended by the alarm, a death by signal.
[[noreturn]] void start_up_with_streams(const StreamsCase& streams) {
  std::unique_ptr<pawforge_test::FullOutput> full;
  if (streams.output == Output::ReaderGone) {
    std::array<int, 2> ends{};
    if (::pipe(ends.data()) != 0 || ::dup2(ends[1], STDOUT_FILENO) < 0) {
      _exit(2);
    }
    ::close(ends[0]);
    ::close(ends[1]);
  } else if (streams.output == Output::FullPipe) {
    full = pawforge_test::full_pipe();
    if (::dup2(full->writer(), STDOUT_FILENO) < 0) {
      _exit(2);
    }
  }
  ::alarm(60);
  for (const int descriptor : streams.closed) {
    ::close(descriptor);
  }
  std::array<FileIdentity, 3> before{};
  for (int descriptor = 0; descriptor < 3; ++descriptor) {
    before[static_cast<std::size_t>(descriptor)] = identity_of(descriptor);
  }
  const char* const argv[] = {"game"};
  pawforge::start_process(game_info("game"), 1, argv, &print_box);
  // More lines than a pipe's buffer holds, each written through.
  for (int line = 0; line < 5000; ++line) {
    pawforge::log_heading("after start-up");
  }
  for (int descriptor = 0; descriptor < 3; ++descriptor) {
    const FileIdentity& was = before[static_cast<std::size_t>(descriptor)];
    const bool usable = was ? identity_of(descriptor) == was : is_null_device(descriptor);
    if (!usable) {
      _exit(10 + descriptor);
    }
    if (!was && ::write(descriptor, "x", 1) != 1) {
      _exit(30 + descriptor);
    }
  }
  const int opened = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  _exit(opened > STDERR_FILENO ? 0 : 20);
}

TEST_P(StartProcessStreamsDeathTest, LeavesEveryStandardStreamUsable) {
  EXPECT_EXIT(start_up_with_streams(GetParam()), ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, StartProcessStreamsDeathTest, ::testing::ValuesIn(STREAMS_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
