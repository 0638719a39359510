/*
 * Death tests that std::terminate, after install_terminate_report, ends the process with code 1
 * and the fatal report. The report's header names terminate_report.cpp, and the next line's text
 * depends on what terminated: an uncaught std::exception gives its own text, another thrown type
 * gives a fixed text, and no active exception gives another fixed text. Each TERMINATE_CASES row
 * pairs a way of terminating with what it raises.
 */
#include "startup/terminate_report.hpp"

#include "support/expect_fatal.hpp"

#include <gtest/gtest.h>

#include <exception>
#include <new>
#include <stdexcept>
#include <ostream>
#include <string>

namespace {

// The death test's own statement catches what it throws; an exception that
// leaves a noexcept function goes to std::terminate instead, as one that
// leaves main would.
void escape_noexcept(void (*raise)()) noexcept { raise(); }

void raise_runtime_error() { throw std::runtime_error("Sheet atlas ran out of room"); }
void raise_bad_alloc() { throw std::bad_alloc(); }
void raise_int() { throw 42; }

void terminate_via_uncaught(void (*raise)()) { escape_noexcept(raise); }
// Ignores its argument, so the null raise in its row is never called.
void terminate_without_exception(void (*)()) { std::terminate(); }

struct TerminateCase {
  const char* name;
  void (*terminate)(void (*raise)());
  void (*raise)();
  std::string message;
};

// Lets a failure name the case instead of printing its bytes.
void PrintTo(const TerminateCase& c, std::ostream* os) { *os << c.name; }

const TerminateCase TERMINATE_CASES[] = {
    {"uncaught_std_exception_reports_its_text", terminate_via_uncaught, raise_runtime_error,
     "Sheet atlas ran out of room"},
    {"uncaught_bad_alloc_reports_its_text", terminate_via_uncaught, raise_bad_alloc, "std::bad_alloc"},
    {"exception_of_another_type_gets_a_fixed_text", terminate_via_uncaught, raise_int,
     std::string(pawforge::UNKNOWN_EXCEPTION_TEXT)},
    {"terminate_without_an_exception_gets_a_fixed_text", terminate_without_exception, nullptr,
     std::string(pawforge::NO_EXCEPTION_TEXT)},
};

class TerminateReportDeathTest : public ::testing::TestWithParam<TerminateCase> {};

TEST_P(TerminateReportDeathTest, EndsInTheFatalReport) {
  const TerminateCase& c = GetParam();
  // PF_EXPECT_FATAL installs the panic hook first, then this installs the terminate report, then
  // the case terminates. The case's message goes into the pattern unescaped, so it is matched as
  // regex text.
  PF_EXPECT_FATAL((pawforge::install_terminate_report(), c.terminate(c.raise)),
                  "^A panic error occurred on [^\n]*terminate_report\\.cpp:[0-9]+: \n" + c.message +
                      "\n\n.*\\(Messagebox could not be displayed\\)\n$");
}

INSTANTIATE_TEST_SUITE_P(Cases, TerminateReportDeathTest, ::testing::ValuesIn(TERMINATE_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
