/*
 * Prepares a Sound by uploading its 16-bit samples into a new OpenAL buffer on the shared context
 * and wrapping that buffer in a shared SoundBuffer. Once the upload succeeds, the in-memory copy
 * of the samples is dropped.
 */
#include "audio/openal/sound_preparer.hpp"

#include "base/panic.hpp"

#include <cstdint>
#include <expected>
#include <limits>
#include <memory>
#include <utility>

namespace pawforge::openal {
namespace {

std::expected<SoundBuffer, OpenAlError> upload(const SharedContext& context, const Sound& sound, ALenum format) {
  auto buffer = AlBuffer::create(context);
  if (!buffer) {
    return std::unexpected(std::move(buffer.error()));
  }
  // The size is worked out in 64 bits and checked against the int32 maximum before the narrowing
  // cast to ALsizei, so a huge sound fails with InvalidValue instead of wrapping; e.g. 2^30
  // samples make 2^31 bytes, one past the limit.
  const std::uint64_t byte_size = std::uint64_t{sound.samples.size()} * sizeof(std::int16_t);
  if (byte_size > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
    return std::unexpected(OpenAlError::of(OpenAlErrorKind::InvalidValue));
  }
  const ALuint name = buffer->name();
  auto filled = context->checked([&] {
    context->api().alBufferData(name, format, sound.samples.data(), static_cast<ALsizei>(byte_size),
                                static_cast<ALsizei>(sound.sample_rate));
  });
  if (!filled) {
    return std::unexpected(std::move(filled.error()));
  }
  // Moving the AlBuffer into a shared_ptr lets the prepared-store slot and every voice hold the
  // same buffer.
  return SoundBuffer(std::make_shared<const AlBuffer>(std::move(*buffer)));
}

}  // namespace

// The DataId is unused. The format follows from the channel count, and any count other than 1 or 2
// stops the program before a buffer is made.
SoundBuffer SoundPreparer::prepare(Sound& sound, DataId) {
  ALenum format = 0;
  switch (sound.channels) {
    case 1: format = AL_FORMAT_MONO16; break;
    case 2: format = AL_FORMAT_STEREO16; break;
    default:
      PF_FATAL("OpenAL sound with unexpected number of channels: {} has {}", sound.package_path, sound.channels);
  }
  auto buffer = upload(context_, sound, format);
  if (!buffer) {
    PF_FATAL("OpenAL buffer creation failed: {} ({})", buffer.error().debug_text(), sound.package_path);
  }
  // The samples now live in OpenAL; sample_rate and channels stay.
  sound.samples.clear();
  return std::move(*buffer);
}

void SoundPreparer::unprepare(SoundBuffer&, DataId) {}

}  // namespace pawforge::openal
