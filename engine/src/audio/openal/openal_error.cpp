/*
 * Builds OpenAlError values from ALC and AL error codes, a refused version or an I/O text, and
 * renders each kind either as a user text or as a debug form. The two code mappers share the kinds
 * for bad enums, bad values and lack of memory, so afterwards an InvalidEnum does not say whether
 * ALC or AL reported it. A code outside the known set keeps its raw value in first_ for the
 * unrecognised kinds. Only unsupported_version sets second_, and only io sets io_text_.
 */
#include "audio/openal/openal_error.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#include <fmt/core.h>

#include <utility>

namespace pawforge::openal {

OpenAlError::OpenAlError(OpenAlErrorKind kind, std::int64_t first, std::int64_t second, std::string io_text)
    : kind_(kind), first_(first), second_(second), io_text_(std::move(io_text)) {}

// Leaves both numbers at zero and the text empty, so this suits only the kinds whose text is
// fixed; an UnrecognisedAl made here would print as 0x0.
OpenAlError OpenAlError::of(OpenAlErrorKind kind) { return OpenAlError(kind, 0, 0, {}); }

OpenAlError OpenAlError::from_alc_code(int code) {
  switch (code) {
    case 0: return of(OpenAlErrorKind::NullResult);
    case ALC_INVALID_DEVICE: return of(OpenAlErrorKind::InvalidDevice);
    case ALC_INVALID_CONTEXT: return of(OpenAlErrorKind::InvalidContext);
    case ALC_INVALID_ENUM: return of(OpenAlErrorKind::InvalidEnum);
    case ALC_INVALID_VALUE: return of(OpenAlErrorKind::InvalidValue);
    case ALC_OUT_OF_MEMORY: return of(OpenAlErrorKind::OutOfMemory);
    // The raw code is kept in first_ so that text() can print it.
    default: return OpenAlError(OpenAlErrorKind::UnrecognisedAlc, code, 0, {});
  }
}

// A zero code has no case here, so it falls to the default and becomes UnrecognisedAl carrying
// 0x0.
OpenAlError OpenAlError::from_al_code(int code) {
  switch (code) {
    case AL_INVALID_NAME: return of(OpenAlErrorKind::InvalidName);
    case AL_INVALID_ENUM: return of(OpenAlErrorKind::InvalidEnum);
    case AL_INVALID_VALUE: return of(OpenAlErrorKind::InvalidValue);
    case AL_INVALID_OPERATION: return of(OpenAlErrorKind::InvalidOperation);
    case AL_OUT_OF_MEMORY: return of(OpenAlErrorKind::OutOfMemory);
    default: return OpenAlError(OpenAlErrorKind::UnrecognisedAl, code, 0, {});
  }
}

OpenAlError OpenAlError::unsupported_version(int major, int minor) {
  return OpenAlError(OpenAlErrorKind::UnsupportedVersion, major, minor, {});
}

OpenAlError OpenAlError::io(std::string text) { return OpenAlError(OpenAlErrorKind::Io, 0, 0, std::move(text)); }

// The switch covers every enumerator; the return after it is reached only by a value outside them,
// such as one made by a cast.
std::string OpenAlError::text() const {
  switch (kind_) {
    case OpenAlErrorKind::InvalidDevice: return "invalid device";
    case OpenAlErrorKind::InvalidContext: return "invalid context";
    case OpenAlErrorKind::InvalidName: return "invalid name";
    case OpenAlErrorKind::InvalidEnum: return "invalid enum";
    case OpenAlErrorKind::InvalidValue: return "invalid value";
    case OpenAlErrorKind::InvalidOperation: return "invalid operation";
    case OpenAlErrorKind::OutOfMemory: return "out of memory";
    // {:#x} prints the code in hex with a 0x prefix, e.g. 4660 gives "unrecognised ALC error
    // 0x1234".
    case OpenAlErrorKind::UnrecognisedAlc: return fmt::format("unrecognised ALC error {:#x}", first_);
    case OpenAlErrorKind::UnrecognisedAl: return fmt::format("unrecognised AL error {:#x}", first_);
    case OpenAlErrorKind::UnsupportedVersion: return fmt::format("unsupported OpenAL version {}.{}", first_, second_);
    case OpenAlErrorKind::NullResult: return "OpenAL returned no object and reported no error";
    // No factory in this file produces WrongDevice; it arrives only through of.
    case OpenAlErrorKind::WrongDevice: return "the buffer belongs to another OpenAL device";
    case OpenAlErrorKind::Io: return io_text_;
  }
  return "unknown OpenAL error";
}

// Names the kind as it is spelt in the enum, with any numbers in parentheses.
std::string OpenAlError::debug_text() const {
  switch (kind_) {
    case OpenAlErrorKind::InvalidDevice: return "InvalidDevice";
    case OpenAlErrorKind::InvalidContext: return "InvalidContext";
    case OpenAlErrorKind::InvalidName: return "InvalidName";
    case OpenAlErrorKind::InvalidEnum: return "InvalidEnum";
    case OpenAlErrorKind::InvalidValue: return "InvalidValue";
    case OpenAlErrorKind::InvalidOperation: return "InvalidOperation";
    case OpenAlErrorKind::OutOfMemory: return "OutOfMemory";
    case OpenAlErrorKind::UnrecognisedAlc: return fmt::format("UnrecognisedAlc({:#x})", first_);
    case OpenAlErrorKind::UnrecognisedAl: return fmt::format("UnrecognisedAl({:#x})", first_);
    case OpenAlErrorKind::UnsupportedVersion: return fmt::format("UnsupportedVersion({}, {})", first_, second_);
    case OpenAlErrorKind::NullResult: return "NullResult";
    case OpenAlErrorKind::WrongDevice: return "WrongDevice";
    // {:?} quotes and escapes the text, so an empty or multi-line message stays visible in the
    // output.
    case OpenAlErrorKind::Io: return fmt::format("Io({:?})", io_text_);
  }
  return "Unknown";
}

}  // namespace pawforge::openal
