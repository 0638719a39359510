/*
 * Checks LineOutput, a line writer over a descriptor it is handed, where write returns whether the
 * line got out. The outputs tested are ones that are full (pipes, sockets, a paused terminal), a
 * pipe that takes only part of a long line, a descriptor pointed elsewhere with dup2, and
 * descriptors that cannot be written at all. Dropped lines are counted and reported ahead of the
 * next line that fits. Tests that could block run under WaitGuard.
 */
#include "base/line_output.hpp"

#include "support/full_output.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace {

using pawforge::LineOutput;
using pawforge_test::FullOutput;

// A write that waits ends the test binary after a minute with a line that
// says so, instead of holding it until the test's time limit.
class WaitGuard {
 public:
  // The handler captures nothing, so the lambda converts to a plain function pointer. It calls
  // only write and _exit, which may be called from a signal handler, and the binary exits with
  // status 3.
  WaitGuard() {
    struct sigaction report {};
    report.sa_handler = [](int) {
      constexpr char line[] = "a write waited on its output for a minute\n";
      [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line, sizeof line - 1);
      _exit(3);
    };
    sigemptyset(&report.sa_mask);
    ::sigaction(SIGALRM, &report, &previous_);
    ::alarm(60);
  }
  // The alarm is cancelled before the old handler is restored, so a pending alarm cannot fire
  // under that handler.
  ~WaitGuard() {
    ::alarm(0);
    ::sigaction(SIGALRM, &previous_, nullptr);
  }
  // A copy would restore the saved handler a second time when it is destroyed.
  WaitGuard(const WaitGuard&) = delete;
  WaitGuard& operator=(const WaitGuard&) = delete;

 private:
  struct sigaction previous_ {};
};

struct FullCase {
  const char* name;
  std::function<std::unique_ptr<FullOutput>()> make;
};

void PrintTo(const FullCase& c, std::ostream* os) { *os << c.name; }

const FullCase FULL_CASES[] = {
    {"pipe", &pawforge_test::full_pipe},
    {"named_pipe", &pawforge_test::full_named_pipe},
    {"socket", &pawforge_test::full_socket},
    {"terminal_paused", &pawforge_test::paused_terminal},
};

class FullOutputs : public ::testing::TestWithParam<FullCase> {};

TEST_P(FullOutputs, DropLinesAtOnceAndTheNextLineThatFitsSaysHowMany) {
  const WaitGuard guard;
  const auto output = GetParam().make();
  // Saved so the test can check at the end that LineOutput leaves the descriptor's file status
  // flags as it found them.
  const int flags = ::fcntl(output->writer(), F_GETFL);
  LineOutput lines(output->writer());

  EXPECT_FALSE(lines.write("[ INFO  game ] first\n"));
  EXPECT_FALSE(lines.write("[ INFO  game ] second\n"));
  // Only after room is made can the count line and the later lines fit.
  output->make_room();
  EXPECT_TRUE(lines.write("[ INFO  game ] third\n"));
  EXPECT_TRUE(lines.write("[ INFO  game ] fourth\n"));

  // The two dropped writes are counted in one line ahead of the first line that fits.
  const std::string expected =
      "(2 lines could not be written and were dropped)\n[ INFO  game ] third\n[ INFO  game ] fourth\n";
  EXPECT_EQ(output->read_next(expected.size()), expected);
  EXPECT_EQ(::fcntl(output->writer(), F_GETFL), flags) << "the handed descriptor's flags changed";
}

INSTANTIATE_TEST_SUITE_P(Kinds, FullOutputs, ::testing::ValuesIn(FULL_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(LineOutputCut, ALineCutShortIsEndedAndCountedBeforeTheNextOne) {
  const WaitGuard guard;
  std::array<int, 2> ends{};
  ASSERT_EQ(::pipe(ends.data()), 0);
  // One page: a line longer than that goes out only in part.
  ASSERT_GT(::fcntl(ends[1], F_SETPIPE_SZ, 4096), 0);
  // The kernel may round the requested size, so the real capacity is read back and used from here
  // on.
  const int capacity = ::fcntl(ends[1], F_GETPIPE_SZ);
  LineOutput lines(ends[1]);

  // Capacity + 100 bytes plus a newline: only the first capacity bytes fit, so the write reports
  // failure.
  EXPECT_FALSE(lines.write(std::string(static_cast<std::size_t>(capacity) + 100, 'a') + "\n"));
  std::string taken(static_cast<std::size_t>(capacity), '\0');
  // Draining the pipe here makes room for what follows.
  ASSERT_EQ(::read(ends[0], taken.data(), taken.size()), capacity);
  EXPECT_EQ(taken, std::string(static_cast<std::size_t>(capacity), 'a'));

  EXPECT_TRUE(lines.write("next\n"));
  // The cut line is ended with its own newline before the count, and a count of one uses the
  // singular wording.
  const std::string expected = "\n(1 line could not be written and was dropped)\nnext\n";
  std::string rest(expected.size(), '\0');
  ASSERT_EQ(::read(ends[0], rest.data(), rest.size()), static_cast<ssize_t>(expected.size()));
  EXPECT_EQ(rest, expected);
  ::close(ends[0]);
  ::close(ends[1]);
}

// What a pipe holds now, read without waiting.
std::string waiting_in(int reader) {
  ::fcntl(reader, F_SETFL, ::fcntl(reader, F_GETFL) | O_NONBLOCK);
  std::array<char, 64> got{};
  const ssize_t size = ::read(reader, got.data(), got.size());
  // Reads at most 64 bytes; an empty pipe or a failed read gives an empty string.
  return size > 0 ? std::string(got.data(), static_cast<std::size_t>(size)) : std::string();
}

TEST(LineOutputTarget, FollowsTheDescriptorWhenItIsPointedElsewhere) {
  std::array<int, 2> first{};
  std::array<int, 2> second{};
  ASSERT_EQ(::pipe(first.data()), 0);
  ASSERT_EQ(::pipe(second.data()), 0);
  // A duplicate numbered 10 or higher, so the test can point this number elsewhere without closing
  // first[1].
  const int descriptor = ::fcntl(first[1], F_DUPFD_CLOEXEC, 10);
  LineOutput lines(descriptor);

  ASSERT_TRUE(lines.write("one\n"));
  // The descriptor number now refers to the second pipe; LineOutput holds the same number, so its
  // next write goes there.
  ASSERT_EQ(::dup2(second[1], descriptor), descriptor);
  ASSERT_TRUE(lines.write("two\n"));

  EXPECT_EQ(waiting_in(first[0]), "one\n");
  EXPECT_EQ(waiting_in(second[0]), "two\n");
  for (const int end : {first[0], first[1], second[0], second[1], descriptor}) {
    ::close(end);
  }
}

// A failure is never reported as success: a full disk, a descriptor that
// was never opened for writing, one that is closed.
struct UnwritableCase {
  const char* name;
  std::function<int()> open;
};

void PrintTo(const UnwritableCase& c, std::ostream* os) { *os << c.name; }

// /dev/full refuses every write, /dev/null opened read-only cannot be written, and the last case
// returns the number of a descriptor that has already been closed.
const UnwritableCase UNWRITABLE_CASES[] = {
    {"full_disk", [] { return ::open("/dev/full", O_WRONLY | O_CLOEXEC); }},
    {"read_only", [] { return ::open("/dev/null", O_RDONLY | O_CLOEXEC); }},
    {"closed",
     [] {
       const int descriptor = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
       ::close(descriptor);
       return descriptor;
     }},
};

class Unwritable : public ::testing::TestWithParam<UnwritableCase> {};

TEST_P(Unwritable, EveryLineIsDropped) {
  const WaitGuard guard;
  const int descriptor = GetParam().open();
  LineOutput lines(descriptor);
  // Both lines fail, so the failure repeats and is never turned into success by the dropped-line
  // report.
  EXPECT_FALSE(lines.write("first\n"));
  EXPECT_FALSE(lines.write("second\n"));
  ::close(descriptor);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Unwritable, ::testing::ValuesIn(UNWRITABLE_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
