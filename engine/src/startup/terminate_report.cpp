/*
 * A terminate handler that turns the exception in flight, if any, into a text and hands it to
 * fatal, which ends the process.
 */
#include "startup/terminate_report.hpp"

#include "base/panic.hpp"

#include <exception>
#include <string>

namespace pawforge {
namespace {

std::string termination_text() {
  const std::exception_ptr current = std::current_exception();
  if (!current) {
    return std::string(NO_EXCEPTION_TEXT);
  }
  // Rethrowing is the only way to reach the stored exception's type: a std::exception gives its
  // what(), anything else the fixed text.
  try {
    std::rethrow_exception(current);
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return std::string(UNKNOWN_EXCEPTION_TEXT);
  }
}

[[noreturn]] void report_termination() { fatal(termination_text()); }

}  // namespace

void install_terminate_report() { std::set_terminate(report_termination); }

}  // namespace pawforge
