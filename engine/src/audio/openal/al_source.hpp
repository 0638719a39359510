/*
 * Ties a source name to the shared context that made it; holding the context keeps it alive as
 * long as the source.
 */
#pragma once

// One OpenAL source, deleted with its context current when dropped.

#include "audio/openal/al_context.hpp"

#include <expected>
#include <utility>

namespace pawforge::openal {

class AlSource {
 public:
  static std::expected<AlSource, OpenAlError> create(SharedContext context);

  // Moving out leaves a null context and name 0, which the destructor skips.
  AlSource(AlSource&& other) noexcept
      : context_(std::move(other.context_)), name_(std::exchange(other.name_, 0)) {}
  AlSource& operator=(AlSource&&) = delete;
  AlSource(const AlSource&) = delete;
  AlSource& operator=(const AlSource&) = delete;
  ~AlSource();

  ALuint name() const { return name_; }
  const AlContext& context() const { return *context_; }

 private:
  AlSource(SharedContext context, ALuint name) : context_(std::move(context)), name_(name) {}

  SharedContext context_;
  ALuint name_;
};

}  // namespace pawforge::openal
