/*
 * Creates and deletes one OpenAL source name with the owning context current.
 */
#include "audio/openal/al_source.hpp"

namespace pawforge::openal {

std::expected<AlSource, OpenAlError> AlSource::create(SharedContext context) {
  ALuint name = 0;
  const ALenum code = context->with_current([&] {
    context->api().alGenSources(1, &name);
    return context->api().alGetError();
  });
  // Only the error read right after alGenSources decides failure, so no source object exists then.
  if (code != AL_NO_ERROR) {
    return std::unexpected(OpenAlError::from_al_code(code));
  }
  return AlSource(std::move(context), name);
}

AlSource::~AlSource() {
  if (context_ != nullptr) {
    context_->with_current([&] { context_->api().alDeleteSources(1, &name_); });
  }
}

}  // namespace pawforge::openal
