#pragma once

// Opening a dynamic library by file name and resolving symbols in it. The
// OpenAL layer goes through `LibraryOpener` so that tests can stand in for
// the dynamic loader (a missing library, a library lacking an entry point).

#include <expected>
#include <memory>
#include <string>

namespace pawforge::openal {

// One opened library; destroying it releases the library.
class SharedLibrary {
 public:
  virtual ~SharedLibrary() = default;
  // The address of `name`, or null when the library does not export it.
  virtual void* symbol(const char* name) const = 0;
};

class LibraryOpener {
 public:
  virtual ~LibraryOpener() = default;
  // The opened library, or the system's text for the failed open.
  virtual std::expected<std::unique_ptr<SharedLibrary>, std::string> open(const char* file_name) = 0;
};

// The platform's dynamic loader (dlopen, dlsym, dlclose).
class DynamicLoader final : public LibraryOpener {
 public:
  std::expected<std::unique_ptr<SharedLibrary>, std::string> open(const char* file_name) override;
};

}  // namespace pawforge::openal
