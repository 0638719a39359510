/*
 * Implements DynamicLoader on dlopen: each handle it opens is wrapped in a DlLibrary that cannot
 * be copied, resolves symbols with dlsym and closes the handle with dlclose when destroyed.
 */
#include "audio/openal/shared_library.hpp"

#include <dlfcn.h>

namespace pawforge::openal {
namespace {

class DlLibrary final : public SharedLibrary {
 public:
  explicit DlLibrary(void* handle) : handle_(handle) {}
  DlLibrary(const DlLibrary&) = delete;
  DlLibrary& operator=(const DlLibrary&) = delete;
  ~DlLibrary() override { dlclose(handle_); }

  void* symbol(const char* name) const override { return dlsym(handle_, name); }

 private:
  void* handle_;
};

}  // namespace

std::expected<std::unique_ptr<SharedLibrary>, std::string> DynamicLoader::open(const char* file_name) {
  // RTLD_NOW binds every undefined symbol at open, so a missing dependency fails here instead of
  // at a later call; RTLD_LOCAL keeps the library's symbols out of lookups made for other
  // libraries.
  void* handle = dlopen(file_name, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* reason = dlerror();
    return std::unexpected(std::string(reason != nullptr ? reason : "the library could not be opened"));
  }
  return std::make_unique<DlLibrary>(handle);
}

}  // namespace pawforge::openal
