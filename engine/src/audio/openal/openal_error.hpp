#pragma once

// The error value of the OpenAL layer: one kind per failure the engine can
// meet, with a one-line text for the user and a debug form that names the kind.

#include <cstdint>
#include <string>

namespace pawforge::openal {

enum class OpenAlErrorKind {
  InvalidDevice,
  InvalidContext,
  InvalidName,
  InvalidEnum,
  InvalidValue,
  InvalidOperation,
  OutOfMemory,
  UnrecognisedAlc,
  UnrecognisedAl,
  UnsupportedVersion,
  NullResult,
  WrongDevice,
  Io,
};

class OpenAlError {
 public:
  static OpenAlError of(OpenAlErrorKind kind);
  // The kind an alcGetError code maps to; a zero code means OpenAL gave no
  // object without saying why.
  static OpenAlError from_alc_code(int code);
  // The kind a non-zero alGetError code maps to.
  static OpenAlError from_al_code(int code);
  static OpenAlError unsupported_version(int major, int minor);
  static OpenAlError io(std::string text);

  OpenAlErrorKind kind() const { return kind_; }
  std::string text() const;
  std::string debug_text() const;

 private:
  OpenAlError(OpenAlErrorKind kind, std::int64_t first, std::int64_t second, std::string io_text);

  OpenAlErrorKind kind_;
  // The unrecognised code, or the major and minor of a refused version.
  std::int64_t first_ = 0;
  std::int64_t second_ = 0;
  std::string io_text_;
};

}  // namespace pawforge::openal
