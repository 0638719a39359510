/*
 * Builds IoError values from errno codes or from kinds the engine picks, and renders them as text.
 * from_os maps the code to a kind and takes the system's message. at_path puts a path in front of
 * the message. debug_text picks the Os or Custom form by whether os_code is nonzero.
 */
#include "datapack/io_error.hpp"

#include "datapack/quoted_text.hpp"

#include <fmt/core.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace pawforge {

namespace {

// Codes not named here all fall to Other, and EACCES and EPERM both read as PermissionDenied.
IoErrorKind kind_of_errno(int code) {
  switch (code) {
    case ENOENT: return IoErrorKind::NotFound;
    case ENOTDIR: return IoErrorKind::NotADirectory;
    case EACCES:
    case EPERM: return IoErrorKind::PermissionDenied;
    case EINVAL: return IoErrorKind::InvalidInput;
    default: return IoErrorKind::Other;
  }
}

std::string system_message(int code) {
  char buffer[256];
  // The GNU strerror_r returns the message, which need not be in `buffer`.
  return strerror_r(code, buffer, sizeof buffer);
}

}  // namespace

IoError IoError::from_os(int code) { return IoError{kind_of_errno(code), code, system_message(code)}; }

IoError IoError::custom(IoErrorKind kind, std::string message) { return IoError{kind, 0, std::move(message)}; }

// Only the message changes: path "a/b" and message "x" give the message "a/b: x".
IoError IoError::at_path(std::string_view path) && {
  message = fmt::format("{}: {}", path, message);
  return std::move(*this);
}

std::string_view io_error_kind_name(IoErrorKind kind) {
  switch (kind) {
    case IoErrorKind::NotFound: return "NotFound";
    case IoErrorKind::NotADirectory: return "NotADirectory";
    case IoErrorKind::PermissionDenied: return "PermissionDenied";
    case IoErrorKind::InvalidInput: return "InvalidInput";
    case IoErrorKind::UnexpectedEof: return "UnexpectedEof";
    case IoErrorKind::Other: return "Other";
  }
  return "Other";
}

const std::string& display_text(const IoError& error) { return error.message; }

// An error made by custom keeps os_code 0, so it always takes the Custom form, even when its kind
// matches one an OS code maps to.
std::string debug_text(const IoError& error) {
  if (error.os_code != 0) {
    return fmt::format("Os {{ code: {}, kind: {}, message: {} }}", error.os_code, io_error_kind_name(error.kind),
                       quoted_text(error.message));
  }
  return fmt::format("Custom {{ kind: {}, error: {} }}", io_error_kind_name(error.kind), quoted_text(error.message));
}

}  // namespace pawforge
