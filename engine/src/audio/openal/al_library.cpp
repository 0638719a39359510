/*
 * Loads the OpenAL shared library by trying each file name in turn and resolving the whole core
 * table from the first that opens. It then asks the library once for the all-devices specifier and
 * the thread-local context setter. The result is shared as const, so these probe results are fixed
 * before load returns.
 */
#include "audio/openal/al_library.hpp"

#include <fmt/core.h>

#include <array>
#include <bit>
#include <string>
#include <utility>

namespace pawforge::openal {
namespace {

// Linux runtime packages install only the versioned "libopenal.so.1"; the
// unversioned name comes with the development files, so both are tried.
constexpr std::array<const char*, 6> FILE_NAMES = {
    "libopenal.so", "libopenal.so.1", "libopenal.dylib", "OpenAL.framework/OpenAL", "soft_oal.dll", "OpenAL32.dll",
};

// Expands the core list into one lookup per name; the first undefined symbol ends the resolve with
// an error naming both the file and the symbol.
std::expected<AlApi, OpenAlError> resolve_core(const SharedLibrary& library, const char* file_name) {
  AlApi api;
#define PAWFORGE_OPENAL_RESOLVE(name)                                                                 \
  {                                                                                                    \
    void* address = library.symbol(#name);                                                             \
    if (address == nullptr) {                                                                          \
      return std::unexpected(OpenAlError::io(fmt::format("{}: undefined symbol: {}", file_name, #name))); \
    }                                                                                                  \
    api.name = std::bit_cast<decltype(api.name)>(address);                                             \
  }
  PAWFORGE_OPENAL_CORE_FUNCTIONS(PAWFORGE_OPENAL_RESOLVE)
#undef PAWFORGE_OPENAL_RESOLVE
  return api;
}

}  // namespace

std::span<const char* const> AlLibrary::file_names() { return FILE_NAMES; }

AlLibrary::AlLibrary(std::unique_ptr<SharedLibrary> library, const AlApi& api)
    : library_(std::move(library)), api_(api) {}

std::expected<std::shared_ptr<const AlLibrary>, OpenAlError> AlLibrary::load(LibraryOpener& opener) {
  std::string last_failure;
  for (const char* file_name : FILE_NAMES) {
    auto opened = opener.open(file_name);
    if (!opened) {
      // Only the latest open failure is kept, so when no name opens, the error text is the one
      // from the last name tried.
      last_failure = std::move(opened.error());
      continue;
    }
    auto api = resolve_core(**opened, file_name);
    if (!api) {
      return std::unexpected(std::move(api.error()));
    }
    std::shared_ptr<AlLibrary> library(new AlLibrary(std::move(*opened), *api));
    // Probed here, while the object can still be changed.
    library->probe_extensions();
    return library;
  }
  return std::unexpected(OpenAlError::io(std::move(last_failure)));
}

void AlLibrary::probe_extensions() {
  if (api_.alcIsExtensionPresent(nullptr, "ALC_ENUMERATE_ALL_EXT") == ALC_TRUE) {
    const ALCenum value = api_.alcGetEnumValue(nullptr, "ALC_DEFAULT_ALL_DEVICES_SPECIFIER");
    // A value of 0 or a raised ALC error leaves the specifier unset, and default_device_name then
    // falls back to the plain default-device specifier.
    if (value != 0 && api_.alcGetError(nullptr) == ALC_NO_ERROR) {
      default_all_devices_specifier_ = value;
    }
  }
  if (api_.alcIsExtensionPresent(nullptr, "ALC_EXT_thread_local_context") == ALC_TRUE) {
    void* address = api_.alcGetProcAddress(nullptr, "alcSetThreadContext");
    // These library-wide queries pass a null device; the setter is kept only when it is non-null
    // and the error state is clean.
    if (address != nullptr && api_.alcGetError(nullptr) == ALC_NO_ERROR) {
      set_thread_context_ = std::bit_cast<PFNALCSETTHREADCONTEXTPROC>(address);
    }
  }
}

}  // namespace pawforge::openal
