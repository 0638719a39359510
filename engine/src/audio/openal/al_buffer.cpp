/*
 * Creates and deletes one OpenAL buffer name, each call made with the owning context current.
 */
#include "audio/openal/al_buffer.hpp"

namespace pawforge::openal {

std::expected<AlBuffer, OpenAlError> AlBuffer::create(SharedContext context) {
  ALuint name = 0;
  const ALenum code = context->with_current([&] {
    context->api().alGenBuffers(1, &name);
    return context->api().alGetError();
  });
  // Only the error read right after alGenBuffers decides failure, and no buffer object is made
  // then.
  if (code != AL_NO_ERROR) {
    return std::unexpected(OpenAlError::from_al_code(code));
  }
  return AlBuffer(std::move(context), name);
}

AlBuffer::~AlBuffer() {
  if (context_ != nullptr) {
    context_->with_current([&] { context_->api().alDeleteBuffers(1, &name_); });
  }
}

}  // namespace pawforge::openal
