/*
 * Ties a buffer name to the shared context that made it, so holding the buffer keeps that context
 * alive.
 */
#pragma once

// One OpenAL buffer, deleted with its context current when dropped.

#include "audio/openal/al_context.hpp"

#include <expected>

namespace pawforge::openal {

class AlBuffer {
 public:
  static std::expected<AlBuffer, OpenAlError> create(SharedContext context);

  // A moved-from buffer keeps a null context and name 0, so its destructor deletes nothing.
  AlBuffer(AlBuffer&& other) noexcept
      : context_(std::move(other.context_)), name_(std::exchange(other.name_, 0)) {}
  AlBuffer& operator=(AlBuffer&&) = delete;
  AlBuffer(const AlBuffer&) = delete;
  AlBuffer& operator=(const AlBuffer&) = delete;
  ~AlBuffer();

  ALuint name() const { return name_; }
  const AlContext& context() const { return *context_; }

 private:
  AlBuffer(SharedContext context, ALuint name) : context_(std::move(context)), name_(name) {}

  SharedContext context_;
  ALuint name_;
};

}  // namespace pawforge::openal
