/*
 * Creates and tears down contexts and keeps the nesting count for deferred batches. Making a
 * context current goes through the library's thread-local setter, copied once at construction, or
 * else through one process-wide mutex.
 */
#include "audio/openal/al_context.hpp"

#include <bit>

namespace pawforge::openal {

std::mutex& AlContext::process_lock() {
  // This single function-local mutex serves every context in the process.
  static std::mutex lock;
  return lock;
}

AlContext::AlContext(std::shared_ptr<const AlDevice> device, ALCcontext* context)
    : device_(std::move(device)), context_(context), set_thread_context_(device_->library().set_thread_context()) {}

std::expected<std::shared_ptr<AlContext>, OpenAlError> AlContext::create(std::shared_ptr<const AlDevice> device) {
  const AlApi& api = device->library().api();
  ALCcontext* context = api.alcCreateContext(device->get(), nullptr);
  if (context == nullptr) {
    return std::unexpected(OpenAlError::from_alc_code(api.alcGetError(device->get())));
  }
  std::shared_ptr<AlContext> made(new AlContext(std::move(device), context));
  made->with_current([&] {
    // Clears any pending AL error before the extension probe.
    api.alGetError();
    if (api.alIsExtensionPresent("AL_SOFT_deferred_updates") == AL_TRUE) {
      made->defer_updates_ = std::bit_cast<LPALDEFERUPDATESSOFT>(api.alGetProcAddress("alDeferUpdatesSOFT"));
      made->process_updates_ = std::bit_cast<LPALPROCESSUPDATESSOFT>(api.alGetProcAddress("alProcessUpdatesSOFT"));
      // Both entry points or neither, so the begin and end of a batch stay paired.
      if (made->defer_updates_ == nullptr || made->process_updates_ == nullptr) {
        made->defer_updates_ = nullptr;
        made->process_updates_ = nullptr;
      }
    }
  });
  return made;
}

AlContext::~AlContext() {
  // The context is made non-current first, so it is not current when it is destroyed.
  make_null_current();
  api().alcDestroyContext(context_);
}

void AlContext::make_null_current() const {
  if (set_thread_context_ != nullptr) {
    set_thread_context_(nullptr);
    return;
  }
  std::scoped_lock lock(process_lock());
  api().alcMakeContextCurrent(nullptr);
}

void AlContext::begin_deferred() const {
  // Only the step from depth 0 to 1 defers, and only 1 to 0 processes, so two nested batches call
  // each function once. The depth is counted even without the extension.
  if (deferred_depth_++ == 0 && defer_updates_ != nullptr) {
    with_current([&] { defer_updates_(); });
  }
}

void AlContext::end_deferred() const {
  if (--deferred_depth_ == 0 && process_updates_ != nullptr) {
    with_current([&] { process_updates_(); });
  }
}

}  // namespace pawforge::openal
