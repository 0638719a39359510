/*
 * Death tests for the terminate handler. Each test installs the handler, then sends an exception,
 * or none, to std::terminate, and compares the report with the pattern built by report_of. A
 * std::exception is reported by its what() text, while another thrown type and a terminate with no
 * active exception get fixed texts.
 */
#include "gameloop/terminate_report.hpp"

#include "support/expect_fatal.hpp"

#include <gtest/gtest.h>

#include <exception>
#include <new>
#include <stdexcept>
#include <string>

namespace {

// The death test's own statement catches what it throws; an exception that
// leaves a noexcept function goes to std::terminate instead, as one that
// leaves main would.
void escape_noexcept(void (*raise)()) noexcept { raise(); }

void raise_runtime_error() { throw std::runtime_error("Sheet atlas ran out of room"); }
void raise_bad_alloc() { throw std::bad_alloc(); }
void raise_int() { throw 42; }

// Builds the expected full report for this file; the message goes into the regex unescaped.
std::string report_of(const std::string& message) {
  return "^A panic error occurred on [^\n]*terminate_report\\.cpp:[0-9]+: \n" + message +
         "\n\n.*\\(Messagebox could not be displayed\\)\n$";
}

TEST(TerminateReportDeathTest, UncaughtStdExceptionReportsItsText) {
  // The comma operator installs the handler first, inside the child process that dies.
  PF_EXPECT_FATAL((pawforge::install_terminate_report(), escape_noexcept(raise_runtime_error)),
                  report_of("Sheet atlas ran out of room"));
}

TEST(TerminateReportDeathTest, UncaughtBadAllocReportsItsText) {
  // The expected text is what this standard library's bad_alloc returns from what().
  PF_EXPECT_FATAL((pawforge::install_terminate_report(), escape_noexcept(raise_bad_alloc)),
                  report_of("std::bad_alloc"));
}

TEST(TerminateReportDeathTest, ExceptionOfAnotherTypeGetsAFixedText) {
  PF_EXPECT_FATAL((pawforge::install_terminate_report(), escape_noexcept(raise_int)),
                  report_of(std::string(pawforge::UNKNOWN_EXCEPTION_TEXT)));
}

TEST(TerminateReportDeathTest, TerminateWithoutAnExceptionGetsAFixedText) {
  PF_EXPECT_FATAL((pawforge::install_terminate_report(), std::terminate()),
                  report_of(std::string(pawforge::NO_EXCEPTION_TEXT)));
}

}  // namespace
