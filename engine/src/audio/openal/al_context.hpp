#pragma once

// The OpenAL context and the rule for making it current: with
// alcSetThreadContext when the library has it (no lock), otherwise under a
// process-wide lock around alcMakeContextCurrent and the call, so that calls
// on two contexts never interleave.

#include "audio/openal/al_device.hpp"
#include "audio/openal/openal_error.hpp"

#include <AL/alext.h>

#include <expected>
#include <memory>
#include <mutex>
#include <utility>

namespace pawforge::openal {

class AlContext {
 public:
  // Creates a context without attributes on `device` and makes it current
  // once, to clear the AL error state and probe AL_SOFT_deferred_updates.
  static std::expected<std::shared_ptr<AlContext>, OpenAlError> create(std::shared_ptr<const AlDevice> device);

  AlContext(const AlContext&) = delete;
  AlContext& operator=(const AlContext&) = delete;
  ~AlContext();

  const AlApi& api() const { return device_->library().api(); }
  const AlDevice& device() const { return *device_; }

  // Runs `call` with this context current for the calling thread.
  template <class Call>
  decltype(auto) with_current(Call&& call) const {
    if (set_thread_context_ != nullptr) {
      set_thread_context_(context_);
      return std::forward<Call>(call)();
    }
    std::scoped_lock lock(process_lock());
    api().alcMakeContextCurrent(context_);
    return std::forward<Call>(call)();
  }

  // Runs `call` with the context current and reads alGetError right after it.
  template <class Call>
  std::expected<void, OpenAlError> checked(Call&& call) const {
    const ALenum code = with_current([&] {
      std::forward<Call>(call)();
      return api().alGetError();
    });
    if (code != AL_NO_ERROR) {
      return std::unexpected(OpenAlError::from_al_code(code));
    }
    return {};
  }

  // Batches open and close around several settings, so that OpenAL applies
  // them at once. Batches nest; only the outermost one talks to OpenAL.
  void begin_deferred() const;
  void end_deferred() const;

 private:
  AlContext(std::shared_ptr<const AlDevice> device, ALCcontext* context);
  static std::mutex& process_lock();
  void make_null_current() const;

  std::shared_ptr<const AlDevice> device_;
  ALCcontext* context_;
  PFNALCSETTHREADCONTEXTPROC set_thread_context_;
  LPALDEFERUPDATESSOFT defer_updates_ = nullptr;
  LPALPROCESSUPDATESSOFT process_updates_ = nullptr;
  mutable int deferred_depth_ = 0;
};

// The context shared by the backend, its sound preparer, every source and every buffer.
using SharedContext = std::shared_ptr<const AlContext>;

// Opens a deferred batch for the length of a scope.
class DeferredBatch {
 public:
  explicit DeferredBatch(const AlContext& context) : context_(context) { context_.begin_deferred(); }
  DeferredBatch(const DeferredBatch&) = delete;
  DeferredBatch& operator=(const DeferredBatch&) = delete;
  ~DeferredBatch() { context_.end_deferred(); }

 private:
  const AlContext& context_;
};

}  // namespace pawforge::openal
