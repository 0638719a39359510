// The tests that run the game or its start-up as a program of its own read
// its end through the helper: a program killed by a signal, as one that
// crashed is, must not pass for one that exited 0.

#include "support/child_process.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// A shell that ends as `script` has it, and the exit code read then.
struct EndCase {
  const char* name;
  const char* script;
  int exit_code;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

const EndCase END_CASES[] = {
    {"exits_0", "exit 0", 0},
    {"exits_3", "exit 3", 3},
    {"killed_by_sigterm", "kill -TERM $$", -1},
    {"killed_by_sigkill", "kill -KILL $$", -1},
};

class ChildProcessEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(ChildProcessEnd, ReadsAnExitAsItsCodeAndADeathBySignalAsNoExit) {
  pawforge_test::ChildProcess child("/bin/sh", {"-c", GetParam().script});
  EXPECT_EQ(child.wait_for_exit(), GetParam().exit_code) << child.standard_error();
  EXPECT_EQ(child.exit_code(), GetParam().exit_code);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChildProcessEnd, ::testing::ValuesIn(END_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
