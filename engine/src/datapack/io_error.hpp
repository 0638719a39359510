#pragma once

// The I/O error value of package sources and streams: an operating-system
// error (errno) or one raised by the engine itself, each with a kind that
// callers branch on and a message for people.

#include <cstdint>
#include <string>
#include <string_view>

namespace pawforge {

enum class IoErrorKind : std::uint8_t {
  NotFound,
  NotADirectory,
  PermissionDenied,
  InvalidInput,
  UnexpectedEof,
  Other,
};

struct IoError {
  IoErrorKind kind = IoErrorKind::Other;
  // The errno value; 0 when the error did not come from the operating system.
  int os_code = 0;
  std::string message;

  // The error of a failed system call, with the system's own message.
  static IoError from_os(int code);
  static IoError custom(IoErrorKind kind, std::string message);
  // The same error naming what failed: `path`, ": " and the message. The
  // kind and the OS code are kept, so a caller that tests either still sees
  // the error it tested for.
  IoError at_path(std::string_view path) &&;

  friend bool operator==(const IoError&, const IoError&) = default;
};

std::string_view io_error_kind_name(IoErrorKind kind);

// The message alone, as shown to people ("No such file or directory").
const std::string& display_text(const IoError& error);

// Names the source, the kind and the message:
// Os { code: 2, kind: NotFound, message: "No such file or directory" } or
// Custom { kind: UnexpectedEof, error: "unexpected end of file" }.
std::string debug_text(const IoError& error);

}  // namespace pawforge
