#pragma once

// The OpenAL library opened at run time, with every core entry point and the
// library-wide extensions the engine uses.

#include "audio/openal/al_api.hpp"
#include "audio/openal/openal_error.hpp"
#include "audio/openal/shared_library.hpp"

#include <AL/alext.h>

#include <expected>
#include <memory>
#include <optional>
#include <span>

namespace pawforge::openal {

class AlLibrary {
 public:
  // The file names tried in order; the first that opens is kept.
  static std::span<const char* const> file_names();

  // Opens the first file name that opens, resolves every core entry point
  // and probes the extensions. A missing entry point fails at once; the
  // next file name is not tried.
  static std::expected<std::shared_ptr<const AlLibrary>, OpenAlError> load(LibraryOpener& opener);

  AlLibrary(const AlLibrary&) = delete;
  AlLibrary& operator=(const AlLibrary&) = delete;

  const AlApi& api() const { return api_; }
  // The value of ALC_DEFAULT_ALL_DEVICES_SPECIFIER when ALC_ENUMERATE_ALL_EXT is present.
  std::optional<ALCenum> default_all_devices_specifier() const { return default_all_devices_specifier_; }
  // alcSetThreadContext when ALC_EXT_thread_local_context is present, else null.
  PFNALCSETTHREADCONTEXTPROC set_thread_context() const { return set_thread_context_; }

 private:
  AlLibrary(std::unique_ptr<SharedLibrary> library, const AlApi& api);
  void probe_extensions();

  std::unique_ptr<SharedLibrary> library_;
  AlApi api_;
  std::optional<ALCenum> default_all_devices_specifier_;
  PFNALCSETTHREADCONTEXTPROC set_thread_context_ = nullptr;
};

}  // namespace pawforge::openal
